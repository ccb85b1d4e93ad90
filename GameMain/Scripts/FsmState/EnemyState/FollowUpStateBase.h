#pragma once
// A guard chasing the player it lost: it walks the A* path to the player's cell, planning again
// at the end of each walk, tests its sight every 0.1 s while within 20 units, and gives up when
// its chase time runs out. Without a player it goes back to patrol.
#include "GameMain/Scripts/FsmState/EnemyState/EnemyStateBase.h"

namespace RunTime {

class FollowUpStateBase : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    virtual void ChangeToPatrolState(Framework::Fsm<EnemyBase>& fsm) = 0;
    virtual void ChangeToSearchPlayerSate(Framework::Fsm<EnemyBase>& fsm) = 0;
    virtual void ChangeToAttackState(Framework::Fsm<EnemyBase>& fsm) = 0;

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnUpdate(Framework::Fsm<EnemyBase>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;

private:
    // Plans from the guard's cell to the player's and walks it; the end of the walk plans again.
    void ChaseWalk();

    float _lastCheckTime = 0;
    float _checkInterval = 0.1f;
    float _followUpTimer = 0;
    bool _startTimer = false;
};

// The chase of every kind: where it goes next comes from the kind's rules.
class FollowUpState : public FollowUpStateBase {
public:
    using FollowUpStateBase::FollowUpStateBase;
    void ChangeToPatrolState(Framework::Fsm<EnemyBase>&) override { ChangeTo(_rules.patrol); }
    void ChangeToSearchPlayerSate(Framework::Fsm<EnemyBase>&) override { ChangeTo(_rules.FollowUpTimeout()); }
    void ChangeToAttackState(Framework::Fsm<EnemyBase>&) override { ChangeTo(_rules.attack); }
};

} // namespace RunTime
