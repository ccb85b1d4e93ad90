#pragma once
// A guard looking for the player it lost after a chase (kinds E to G): for 5 s of game time it
// runs, at twice its patrol speed, between random free cells near the player, then patrols again;
// it attacks on sight and hears what a patrol of its kind hears.
#include "GameMain/Scripts/FsmState/EnemyState/RoamStateBase.h"

namespace RunTime {

class SearchPlayerState : public RoamStateBase {
public:
    using RoamStateBase::RoamStateBase;
    static constexpr float SearchTime = 5.0f;

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnUpdate(Framework::Fsm<EnemyBase>& fsm, float elapseSeconds, float realElapseSeconds) override;

    void NextWalk() override { SearchWalk(); }
    void OnNoPath() override {}
    float RecoverySpeed() const override;

private:
    void SearchWalk();

    float _searchStartTime = 0;
    bool _bStartSearch = false;
};

} // namespace RunTime
