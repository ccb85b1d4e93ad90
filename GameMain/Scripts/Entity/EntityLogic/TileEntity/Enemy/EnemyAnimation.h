#pragma once
// A guard's animated body, a child entity attached at the guard's "Animator" point: it dresses
// the body from an enemy skin asset, maps the animation names onto the controller's "Move" and
// "Battle" parameters, and turns the end of the draw-gun clip into DrawGunCallBack. It also gives
// the muzzle, shell and pop-up points of the body.
#include "Engine/Scene/WeakRef.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IAnimation.h"
#include <memory>

namespace Engine {
class Animator;
class Sprite;
} // namespace Engine

namespace RunTime {

class EnemyAnimationData;
class EnemySkinSO;

class EnemyAnimation : public Framework::EntityLogic, public IAnimation {
public:
    enum class EnemyAnimType : int {
        Idle = 0,
        Move10 = 1,
        Move50 = 2,
        Move100 = 3,
        Battle = 4,
        NoBattle = 5
    };

    void PlayAnimation(const std::string& key) override;
    void StopAnimation() override;
    Engine::Transform* FirePoint() const override { return _firePoint.Get(); }
    Engine::Transform* PopShellPoint() const override { return _popShellPoint.Get(); }
    Engine::Transform* PhizPoint() const override { return _phizPoint.Get(); }
    const std::function<void()>& DrawGunCallBack() const override { return _drawGunCallBack; }
    void SetDrawGunCallBack(std::function<void()> callBack) override {
        _drawGunCallBack = std::move(callBack);
    }
    // What the draw-gun clip's end event calls.
    void OnAnimationEvent();
    // Dresses every sprite renderer below the body by its object's name.
    void ApplySkin(const EnemySkinSO& skin);

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    void InstallDrawGunEvent();
    void PlaceMuzzle(const std::shared_ptr<Engine::Sprite>& weapon);

    EnemyAnimationData* _data = nullptr;
    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::Transform> _firePoint, _popShellPoint, _phizPoint;
    std::function<void()> _drawGunCallBack;
    int _eventListener = 0;
    // Counts the showings, so a skin that arrives after its showing ended is dropped.
    int _showSerial = 0;
};

} // namespace RunTime
