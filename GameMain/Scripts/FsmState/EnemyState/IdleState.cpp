/*
 * Turns a waiting guard once on enter, then sits idle until the game-start event moves it to
 * patrol. The subscription lasts exactly as long as the stay: enter stores its handle and leave
 * gives it back. Facing comes from the kind's rule and the first cell the guard holds.
 */
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"

#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/RoamStateBase.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"

namespace RunTime {

void IdleState::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    EnemyStateBase::OnEnter(fsm);
    AdjustAngle();
    PlayAnimation("NoBattle");
    PlayAnimation("Idle");
    if (auto* events = GameEntry::Event())
        _startHandle =
            events->Subscribe(GameStartEventArgs::EventId(),
                              [this](void*, Framework::GameEventArgs&) { ChangeTo(_rules.patrol); });
}

void IdleState::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    // The handler captures this state, so it is removed on leave; a handle of 0 means nothing was
    // subscribed.
    if (auto* events = GameEntry::Event(); events && _startHandle)
        events->Unsubscribe(GameStartEventArgs::EventId(), _startHandle);
    _startHandle = 0;
    EnemyStateBase::OnLeave(fsm, isShutdown);
}

void IdleState::AdjustAngle() {
    // Without a held cell there is no row or column to measure, so the present rotation stays.
    if (!_owner || !_data || _data->HoldGrid().empty()) return;
    const GameGridPos cell = _data->HoldGrid()[0];
    float angle = 0;
    switch (_rules.idleFacing) {
    case EnemyKindRules::Facing::RowRuns:
        // A run of 2 cells towards -x and 5 towards +x gives 0 degrees; equal runs give 180.
        angle = RoamStateBase::Run(cell, {-1, 0}).size() < RoamStateBase::Run(cell, {1, 0}).size() ? 0.0f
                                                                                                   : 180.0f;
        break;
    case EnemyKindRules::Facing::ColumnRuns:
        // Equal runs give -90 here.
        angle = RoamStateBase::Run(cell, {0, -1}).size() < RoamStateBase::Run(cell, {0, 1}).size() ? 90.0f
                                                                                                   : -90.0f;
        break;
    case EnemyKindRules::Facing::Random:
        // A draw of 3, for example, gives 270 degrees.
        angle = 90.0f * static_cast<float>(Engine::Random::Range(0, 4));
        break;
    }
    _self->SetLocalRotation(Engine::Quaternion::Euler(0, 0, angle));
}

} // namespace RunTime
