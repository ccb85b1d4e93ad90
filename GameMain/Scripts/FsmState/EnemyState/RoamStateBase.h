#pragma once
// What patrol and search share: walking to a cell, the periodic sight test, the recovery after a
// bump (back to where the current walk began), and the answers to what the guard hears: a shot
// nearby (assisted shooting) and, for the kinds that investigate, a kill or an opened chest.
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyStateBase.h"
#include <functional>
#include <vector>

namespace Framework {
class GameEventArgs;
}

namespace RunTime {

class RoamStateBase : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;

    // The free cells next to cell in one direction, one step at a time, up to the first cell that
    // is blocked or outside the level's grid.
    static std::vector<GameGridPos> Run(GameGridPos cell, GameGridPos step);
    // The free cells of the level's grid within distance of centre (x outer, y inner).
    static std::vector<GameGridPos> AreaCells(GameGridPos centre, float distance);
    bool InObstacle() const { return _inObstacle; }

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnUpdate(Framework::Fsm<EnemyBase>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;

    // The next walk of this state (the patrol's next cell, the search's next cell near the player).
    virtual void NextWalk() = 0;
    // What a walk that found no path does: the patrol walks on, the search waits for its next.
    virtual void OnNoPath() = 0;
    // Speed of the way back after a bump.
    virtual float RecoverySpeed() const = 0;
    // Side of the block of cells looked at around a noise.
    virtual GameGridPos InvestigationBlock() const { return {3, 3}; }
    // Reach of the periodic sight test.
    virtual float SightRange() const { return 20.0f; }
    // What a failed line test does when a shot is heard nearby.
    virtual void OnAssistedShootingMissed() {}

    GameGridPos CurrentCell() const;
    // Plans an eight-way path from the guard's cell to cell and walks it; done runs at its end. No
    // path: OnNoPath on the next frame.
    void WalkTo(GameGridPos cell, float speed, std::function<void()> done);
    // Sight test when due: true when it passed and the state changed to the attack.
    bool CheckSight();
    void Recover();
    void SubscribeHearing();

    std::vector<GameGridPos> _canWalkList;
    std::vector<Engine::Vector3> _movePath;
    float _lastCheckPlayerTime = 0;
    float _checkInterval = 0.1f;
    float _lastCheckEnemyTime = 0;
    static constexpr float _checkEnemyInterval = 0.04f;
    bool _inObstacle = false;
    GameGridPos _lastStartPos;

private:
    void OnAssistedShooting(Framework::GameEventArgs& e);
    void OnTriggerProps(Framework::GameEventArgs& e);
    void OnEnemyDeath(Framework::GameEventArgs& e);
    // A noise within hearing stops what the guard does: true when it was heard.
    bool BeginInvestigation(const Engine::Vector3& noise);
    // Walks to a random free cell of the block at the noise.
    void MoveToTarget(const Engine::Vector3& target, float speed);

    int _assistedHandle = 0, _propsHandle = 0, _deathHandle = 0;
};

} // namespace RunTime
