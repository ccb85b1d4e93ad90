#pragma once
// The states of a kind F guard (roams within its patrol range and searches): the role states with kind F's
// rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"
#include "GameMain/Scripts/FsmState/EnemyState/SearchPlayerState.h"

namespace RunTime {

class F_Idle final : public IdleState {
public:
    F_Idle() : IdleState(EnemyKindRules::F()) {}
};
class F_Patrol final : public PatrolState {
public:
    F_Patrol() : PatrolState(EnemyKindRules::F()) {}
};
class F_Attack final : public AttackState {
public:
    F_Attack() : AttackState(EnemyKindRules::F()) {}
};
class F_SearchPlayer final : public SearchPlayerState {
public:
    F_SearchPlayer() : SearchPlayerState(EnemyKindRules::F()) {}
};
class F_FollowUp final : public FollowUpState {
public:
    F_FollowUp() : FollowUpState(EnemyKindRules::F()) {}
};

} // namespace RunTime
