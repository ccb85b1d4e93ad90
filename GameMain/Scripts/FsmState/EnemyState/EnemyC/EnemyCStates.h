#pragma once
// The states of a kind C guard (roams its area and answers shots heard nearby): the role states with kind C's
// rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"

namespace RunTime {

class C_Idle final : public IdleState {
public:
    C_Idle() : IdleState(EnemyKindRules::C()) {}
};
class C_Patrol final : public PatrolState {
public:
    C_Patrol() : PatrolState(EnemyKindRules::C()) {}
};
class C_Attack final : public AttackState {
public:
    C_Attack() : AttackState(EnemyKindRules::C()) {}
};
class C_FollowUp final : public FollowUpState {
public:
    C_FollowUp() : FollowUpState(EnemyKindRules::C()) {}
};

} // namespace RunTime
