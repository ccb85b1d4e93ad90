#pragma once
// The states of a kind A guard (walks its row between the two ends): the role states with kind A's rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"

namespace RunTime {

class A_Idle final : public IdleState {
public:
    A_Idle() : IdleState(EnemyKindRules::A()) {}
};
class A_Patrol final : public PatrolState {
public:
    A_Patrol() : PatrolState(EnemyKindRules::A()) {}
};
class A_FollowUp final : public FollowUpState {
public:
    A_FollowUp() : FollowUpState(EnemyKindRules::A()) {}
};
class A_Attack final : public AttackState {
public:
    A_Attack() : AttackState(EnemyKindRules::A()) {}
};

} // namespace RunTime
