#pragma once
// A guard before play: faces the way its kind says and waits for the game to start, then patrols.
#include "GameMain/Scripts/FsmState/EnemyState/EnemyStateBase.h"

namespace RunTime {

class IdleState : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    // Turns the guard by the kind's facing rule.
    void AdjustAngle();

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;

private:
    int _startHandle = 0;
};

} // namespace RunTime
