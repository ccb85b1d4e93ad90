#pragma once
// Base of every patrol: it answers a concentrated-fire call from any guard whose call reaches it
// (strictly nearer than the call's distance): straight to attack when the player is in line, else
// to the chase.
#include "GameMain/Scripts/FsmState/EnemyState/RoamStateBase.h"

namespace RunTime {

class PatrolStateBase : public RoamStateBase {
public:
    using RoamStateBase::RoamStateBase;
    void ConcentrateFireEvent(void* sender, Framework::GameEventArgs& e);
    virtual void ChangeToFollowState(Framework::Fsm<EnemyBase>& fsm) = 0;
    virtual void ChangeToAttackState2(Framework::Fsm<EnemyBase>& fsm) = 0;

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;

private:
    int _concentrateHandle = 0;
};

} // namespace RunTime
