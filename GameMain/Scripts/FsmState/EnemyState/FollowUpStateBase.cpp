/*
 * Runs a chase as two loops side by side. One is a chain of walks, each planning a fresh path when
 * the previous one ends; the other is the frame update, which counts down the chase time and tests
 * sight. Whichever exit comes first goes through the virtual ChangeTo methods, and leaving stops
 * the walks.
 */
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"

namespace RunTime {

void FollowUpStateBase::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    EnemyStateBase::OnEnter(fsm);
    PlayAnimation("Move100");
    _startTimer = true;
    _followUpTimer = _data->FollowUpTime();
    if (auto* light = _owner->ViewLight()) light->ChangeColor(true, false);
    // Entered in the very update that took the player away: nothing to chase.
    if (!_owner->Player()) return ChangeToPatrolState(fsm);
    ChaseWalk();
}

void FollowUpStateBase::ChaseWalk() {
    if (!_owner) return;
    std::vector<Engine::Vector3> points;
    if (auto* player = _owner->Player()) {
        // The target is the player's cell at planning time; movement during the walk is only taken
        // up by the next plan.
        auto path =
            AStart::FindPathFormEigh(UniversalExtension::WorldPosToGridPos(_self->position()),
                                     UniversalExtension::WorldPosToGridPos(player->transform()->position()),
                                     TileEntityData::GridMap());
        if (path)
            if (auto centres = UniversalExtension::APathToVector3(&*path)) points = std::move(*centres);
    }
    // No path, or the guard already on the player's cell: the walk ends next frame and plans anew.
    int serial = _enterSerial;
    // The callback may run after this stay has ended, so it needs both an owner and the same
    // serial; otherwise an old walk would start a second chain in a new chase.
    _owner->StartCoroutine(EnemyExtensions::MoveAlongPath(_owner, std::move(points), _data->FollowUpSpeed(),
                                                          2.0f, [this, serial] {
                                                              if (_owner && _enterSerial == serial)
                                                                  ChaseWalk();
                                                          }));
}

void FollowUpStateBase::OnUpdate(Framework::Fsm<EnemyBase>& fsm, float elapseSeconds, float) {
    if (!_owner) return;
    if (!_owner->Player()) return ChangeToPatrolState(fsm);
    if (_startTimer) {
        _followUpTimer -= elapseSeconds;
        // Time-out comes before the sight test, so a guard whose time runs out this frame does not
        // attack even if the player is visible.
        if (_followUpTimer <= 0) return ChangeToSearchPlayerSate(fsm);
    }
    float now = Engine::Time::time();
    // With the last test at 10.00, a frame at 10.05 only updates the alert time, while one at
    // 10.12 tests again.
    if (PlayerDistance() > 20.0f || now - _lastCheckTime < _checkInterval) return _owner->UpdateAlertTime();
    _lastCheckTime = now;
    if (EnemyExtensions::IsCheckPlayer(*_owner, _owner->CheckLayer, true))
        ChangeToAttackState(fsm);
    else
        _owner->UpdateAlertTime();
}

void FollowUpStateBase::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    if (_owner) {
        if (auto* light = _owner->ViewLight()) light->ChangeColor(false, true);
        PlayAnimation("Idle");
        // Must precede the base leave, which clears _owner.
        _owner->StopWalks();
    }
    _startTimer = false;
    EnemyStateBase::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
