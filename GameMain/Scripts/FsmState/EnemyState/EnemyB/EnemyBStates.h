#pragma once
// The states of a kind B guard (walks its column and row): the role states with kind B's rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"

namespace RunTime {

class B_Idle final : public IdleState {
public:
    B_Idle() : IdleState(EnemyKindRules::B()) {}
};
class B_Patrol final : public PatrolState {
public:
    B_Patrol() : PatrolState(EnemyKindRules::B()) {}
};
class B_FollowUp final : public FollowUpState {
public:
    B_FollowUp() : FollowUpState(EnemyKindRules::B()) {}
};
class B_Attack final : public AttackState {
public:
    B_Attack() : AttackState(EnemyKindRules::B()) {}
};

} // namespace RunTime
