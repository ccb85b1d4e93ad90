#pragma once
// One flying gem icon: from a start a little jittered to a target along a quadratic Bezier
// curve through a random control point, spinning, growing in and shrinking out, on unscaled
// time; it runs its callback on landing and goes back to the gem pool. With the defaults it lands
// 1.1 s after it is shown.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>

namespace RunTime {

class GemItem : public Engine::Behaviour {
public:
    float moveTimer = 0.8f;
    float scaleTimer = 0.2f;

    void Init(const Engine::Vector3& start, const Engine::Vector3& target, std::function<void()> callBack);
    // Clears the icon for the pool: inactive, scale 0, no callback.
    void ResetItem();

    static Engine::Vector3 RandomPointBetween(const Engine::Vector3& a, const Engine::Vector3& b);
    static Engine::Vector3 BesaierMove(const Engine::Vector3& start, const Engine::Vector3& control,
                                       const Engine::Vector3& target, float t);

    Engine::Vector3 StartPos() const { return _startPos; }
    Engine::Vector3 TargetPos() const { return _targetPos; }
    Engine::Vector3 ControlPos() const { return _controlPos; }

    bool WantsUpdate() const override { return false; }
    // Template fields: moveTimer, scaleTimer.
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::Routine Fly();

    Engine::Vector3 _startPos, _targetPos, _controlPos;
    std::function<void()> _callBack;
};

} // namespace RunTime
