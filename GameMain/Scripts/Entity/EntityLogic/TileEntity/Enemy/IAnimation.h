#pragma once
// A guard's animated body as the guard and its states use it: animations by name ("Idle",
// "Move10", "Move50", "Move100", "Battle", "NoBattle"), the muzzle, shell and pop-up points of the
// body, and the callback of the draw-gun clip. EnemyAnimation is the one implementation.
#include <functional>
#include <string>

namespace Engine {
class Transform;
}

namespace RunTime {

class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual void PlayAnimation(const std::string& key) = 0;
    virtual void StopAnimation() = 0;
    virtual Engine::Transform* FirePoint() const = 0;
    virtual Engine::Transform* PopShellPoint() const = 0;
    virtual Engine::Transform* PhizPoint() const = 0;
    virtual const std::function<void()>& DrawGunCallBack() const = 0;
    virtual void SetDrawGunCallBack(std::function<void()> callBack) = 0;
};

} // namespace RunTime
