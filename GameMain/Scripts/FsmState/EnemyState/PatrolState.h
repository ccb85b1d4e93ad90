#pragma once
// The patrol of every kind: on each enter it collects the cells of the guard's own area (from its
// spawn cell, so a guard back from a chase walks home), then walks from cell to cell by the
// kind's rule, watching for the player every 0.1 s. The random kinds shuffle the candidates once
// per choice and take the first that meets their distance rule, falling back to the farthest
// (C to E) or to the one nearest the area's centre (F, G).
#include "GameMain/Scripts/FsmState/EnemyState/PatrolStateBase.h"

namespace RunTime {

class PatrolState : public PatrolStateBase {
public:
    using PatrolStateBase::PatrolStateBase;
    void ChangeToFollowState(Framework::Fsm<EnemyBase>&) override { ChangeTo(_rules.followUp); }
    void ChangeToAttackState2(Framework::Fsm<EnemyBase>&) override { ChangeTo(_rules.attack); }

    // The patrol's cells, as made on its last enter.
    const std::vector<GameGridPos>& Candidates() const { return _canWalkList; }
    // The next cell to walk to from the current one.
    GameGridPos ChooseNextCell(GameGridPos current);
    float PatrolRange() const { return _patrolRange; }

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;

    void NextWalk() override { StartPatrol(); }
    void OnNoPath() override { StartPatrol(); }
    float RecoverySpeed() const override;
    GameGridPos InvestigationBlock() const override;
    float SightRange() const override;
    void OnAssistedShootingMissed() override { ChangeTo(_rules.followUp); }

private:
    void CollectCandidates();
    void StartPatrol();

    GameGridPos _centerGridPos;
    float _patrolRange = 6.0f;
};

} // namespace RunTime
