#pragma once
// A guard fighting: it turns towards the player every frame and, once ready (its draw-gun clip
// ended or 0.3 s passed), fires whenever its weapon allows. Losing sight starts a 0.6 s count
// after which it gives up (to patrol or chase, by kind), even if it sees the player again
// meanwhile. Kinds D to G broadcast when they become ready and may start ready at once when a
// patrol asked for it ("FastShoot").
#include "GameMain/Scripts/FsmState/EnemyState/AttackStateBase.h"

namespace RunTime {

class AttackState : public AttackStateBase {
public:
    using AttackStateBase::AttackStateBase;
    static constexpr float leaveTime = 0.6f;

    bool Ready() const { return _ready; }
    // Becoming ready broadcasts once (kinds D to G).
    void SetReady(bool value);

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnUpdate(Framework::Fsm<EnemyBase>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;

private:
    bool _ready = false;
    int _layerMask = 0;
    float _leaveTimer = 0;
    bool _readyLeave = false;
};

} // namespace RunTime
