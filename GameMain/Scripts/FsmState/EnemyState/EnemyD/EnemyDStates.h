#pragma once
// The states of a kind D guard (also hears kills and opened chests): the role states with kind D's rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"

namespace RunTime {

class D_Idle final : public IdleState {
public:
    D_Idle() : IdleState(EnemyKindRules::D()) {}
};
class D_Patrol final : public PatrolState {
public:
    D_Patrol() : PatrolState(EnemyKindRules::D()) {}
};
class D_Attack final : public AttackState {
public:
    D_Attack() : AttackState(EnemyKindRules::D()) {}
};
class D_FollowUp final : public FollowUpState {
public:
    D_FollowUp() : FollowUpState(EnemyKindRules::D()) {}
};

} // namespace RunTime
