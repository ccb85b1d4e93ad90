/*
 * Runs a guard's attack. AttackStateBase handles the view light and the found mark; AttackState
 * turns the guard towards the player and, once ready, asks the weapon to shoot on each update.
 * OnEnter sets up three ways to become ready: the draw-gun callback, the view's detection callback
 * and the fast-shoot flag. Where the guard's kind broadcasts, they go through SetReady, which
 * tells others by event. OnLeave drops the ready and countdown flags before the base state is
 * left.
 */
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"

#include "Engine/Core/Quaternion.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IAnimation.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IFov.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/IWeapon.h"
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"

namespace RunTime {

void AttackStateBase::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    EnemyStateBase::OnEnter(fsm);
    if (auto* light = _owner->ViewLight()) {
        // Has to be read before ChangeColor, which overwrites it with false.
        if (!light->GetCurState())
            if (auto* find = _owner->FindEffect()) find->SetEffect(true, _self);
        light->ChangeColor(true, false);
    }
}

void AttackStateBase::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    if (_owner)
        if (auto* light = _owner->ViewLight()) light->ChangeColor(false, false);
    EnemyStateBase::OnLeave(fsm, isShutdown);
}

void AttackState::SetReady(bool value) {
    // Only the change from not ready to ready is broadcast, so when several sources report in the
    // same attack a single event goes out.
    if (!_ready && value && _owner && _rules.readyBroadcast != EnemyKindRules::Broadcast::None) {
        if (auto* events = GameEntry::Event()) {
            Engine::Vector3 pos = _self->position();
            if (_rules.readyBroadcast == EnemyKindRules::Broadcast::AssistedShooting)
                events->Fire(this, AssistedShootingEventArgs::Create(pos));
            else
                events->Fire(this, ConcentrateFireEventArgs::Create(pos, _data->ConcentrateFireRange()));
        }
    }
    _ready = value;
}

void AttackState::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    AttackStateBase::OnEnter(fsm);
    _layerMask = Constant::Layer::PlayerLayerId | Constant::Layer::BuildingLayerId;
    SoundExtension::PlaySound(3002, 0.1f);
    const bool broadcasts = _rules.readyBroadcast != EnemyKindRules::Broadcast::None;
    if (auto* body = _owner->Animation())
        // The body keeps this after the attack is left: the quiet kinds then start their next
        // attack ready; the broadcasting kinds need an attack in progress.
        body->SetDrawGunCallBack([this, broadcasts] {
            // Set directly, as there is nothing to broadcast; this also works when the state has
            // no owner.
            if (!broadcasts)
                _ready = true;
            else if (_owner)
                SetReady(true);
        });
    if (auto* fov = _owner->Fov()) {
        // Ties the callback to this entry into the state; if the serial has moved on by the time
        // it runs, it does nothing.
        int serial = _enterSerial;
        fov->TargetDetected(0.3f, [this, serial] {
            if (_owner && _enterSerial == serial && _owner->alertState) SetReady(true);
        });
    }
    _owner->EnterAlertState();
    if (_rules.readsFastShoot) {
        // The pointer is null when no one stored the flag, which counts as not fast.
        bool* fast = fsm.GetData<bool>(EnemyBase::FastShootKey);
        if (fast && *fast && _owner->alertState) SetReady(true);
    }
}

void AttackState::OnUpdate(Framework::Fsm<EnemyBase>&, float elapseSeconds, float) {
    if (!_owner) return;
    auto* player = _owner->Player();
    if (!player) return ChangeTo(_rules.patrol);
    bool seen = EnemyExtensions::IsCheckPlayer(*_owner, _layerMask, false);
    // The first update without sight only starts the countdown. Later ones take their elapsed time
    // off it, and turning and shooting go on until it runs out: with a leaveTime of 1 and frames
    // of 0.25, the fourth of them ends the attack.
    if (!seen && !_readyLeave) {
        _readyLeave = true;
        _leaveTimer = leaveTime;
        return;
    }
    if (_readyLeave) {
        _leaveTimer -= elapseSeconds;
        if (_leaveTimer <= 0) return ChangeTo(_rules.AttackLost());
    }
    _owner->UpdateAlertTime();
    Engine::Quaternion target =
        Engine::Quaternion::Euler(0, 0, EnemyExtensions::GetFiringAngle(*_owner, _ready));
    // Covers a share of the remaining turn each frame, a fifth of it at 0.02 seconds, so the guard
    // turns quickly at first and then eases in. It turns before it is ready, too.
    _self->SetLocalRotation(Engine::Quaternion::Slerp(_self->localRotation(), target, elapseSeconds * 10.0f));
    if (!_ready) return;
    Engine::Transform* firePoint = _owner->FirePoint();
    IWeapon* weapon = _owner->Weapon();
    if (!firePoint || !weapon) return;
    // Aims from the muzzle straight at the player, not along the body, which may still be turning.
    float angle = EnemyExtensions::CalculateAngle(firePoint->position(), player->transform()->position());
    // Called on every ready update; the interval check in EnemyWeapon::Shoot spaces the volleys.
    weapon->Shoot(angle, firePoint, _owner->PopShellPoint());
}

void AttackState::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    _ready = false;
    _readyLeave = false;
    // Removed on leaving, so the flag does not carry over into a later attack.
    if (_rules.readsFastShoot) fsm.RemoveData(EnemyBase::FastShootKey);
    AttackStateBase::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
