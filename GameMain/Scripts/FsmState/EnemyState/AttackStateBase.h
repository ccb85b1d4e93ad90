#pragma once
// What every attack does on entering and leaving, whatever its kind: the "found" mark (unless the
// guard comes from a chase) and the alert colour of the view cone.
#include "GameMain/Scripts/FsmState/EnemyState/EnemyStateBase.h"

namespace RunTime {

class AttackStateBase : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;
};

} // namespace RunTime
