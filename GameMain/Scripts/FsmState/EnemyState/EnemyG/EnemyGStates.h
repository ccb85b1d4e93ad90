#pragma once
// The states of a kind G guard (calls for concentrated fire and searches close by): the role states with kind
// G's rules.
#include "GameMain/Scripts/FsmState/EnemyState/AttackState.h"
#include "GameMain/Scripts/FsmState/EnemyState/FollowUpStateBase.h"
#include "GameMain/Scripts/FsmState/EnemyState/IdleState.h"
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"
#include "GameMain/Scripts/FsmState/EnemyState/SearchPlayerState.h"

namespace RunTime {

class G_Idle final : public IdleState {
public:
    G_Idle() : IdleState(EnemyKindRules::G()) {}
};
class G_Patrol final : public PatrolState {
public:
    G_Patrol() : PatrolState(EnemyKindRules::G()) {}
};
class G_Attack final : public AttackState {
public:
    G_Attack() : AttackState(EnemyKindRules::G()) {}
};
class G_SearchPlayer final : public SearchPlayerState {
public:
    G_SearchPlayer() : SearchPlayerState(EnemyKindRules::G()) {}
};
class G_FollowUp final : public FollowUpState {
public:
    G_FollowUp() : FollowUpState(EnemyKindRules::G()) {}
};

} // namespace RunTime
