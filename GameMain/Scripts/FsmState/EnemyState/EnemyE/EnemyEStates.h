#pragma once
// The states of a kind E guard (also searches around the player after a chase): the role states with kind E's
// rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"
#include "GameMain/Scripts/FsmState/EnemyState/SearchPlayerState.h"

namespace RunTime {

class E_Idle final : public IdleState {
public:
    E_Idle() : IdleState(EnemyKindRules::E()) {}
};
class E_Patrol final : public PatrolState {
public:
    E_Patrol() : PatrolState(EnemyKindRules::E()) {}
};
class E_Attack final : public AttackState {
public:
    E_Attack() : AttackState(EnemyKindRules::E()) {}
};
class E_SearchPlayer final : public SearchPlayerState {
public:
    E_SearchPlayer() : SearchPlayerState(EnemyKindRules::E()) {}
};
class E_FollowUp final : public FollowUpState {
public:
    E_FollowUp() : FollowUpState(EnemyKindRules::E()) {}
};

} // namespace RunTime
