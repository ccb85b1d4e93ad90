/*
 * Runs a timed chain of random walks around the player. SearchWalk collects the cells, picks one
 * and is called again when the walk ends, so each leg follows the player's latest position.
 * OnUpdate counts the time down alongside and returns to the patrol when it runs out, even in the
 * middle of a walk.
 */
#include "GameMain/Scripts/FsmState/EnemyState/SearchPlayerState.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"

namespace RunTime {

void SearchPlayerState::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    _searchStartTime = SearchTime;
    _bStartSearch = true;
    RoamStateBase::OnEnter(fsm);
    SubscribeHearing();
    _lastStartPos = CurrentCell();
    SearchWalk();
}

float SearchPlayerState::RecoverySpeed() const {
    return 2.0f * _data->PatrolSpeed();
}

void SearchPlayerState::SearchWalk() {
    if (!_owner) return;
    _lastStartPos = CurrentCell();
    PlayAnimation("Move10");
    auto* player = _owner->Player();
    _canWalkList.clear();
    if (player) {
        GameGridPos around = UniversalExtension::WorldPosToGridPos(player->transform()->position());
        const GameGrid& grid = TileEntityData::GridMap();
        for (int x = 0; x < grid.GetLength(0); ++x)
            for (int y = 0; y < grid.GetLength(1); ++y)
                if (grid.At(x, y).CanWalk() &&
                    GameGridPos::Distance({x, y}, around) < static_cast<float>(_rules.searchRange))
                    _canWalkList.push_back({x, y});
    }
    // Empty when there is no player or no free cell lies nearer than searchRange; the search then
    // ends early, since Range needs at least one cell to draw from.
    if (_canWalkList.empty()) return ChangeTo(_rules.patrol);
    GameGridPos cell = _canWalkList[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(_canWalkList.size())))];
    WalkTo(cell, 2.0f * _data->PatrolSpeed(), [this] { SearchWalk(); });
}

void SearchPlayerState::OnUpdate(Framework::Fsm<EnemyBase>& fsm, float elapseSeconds,
                                 float realElapseSeconds) {
    if (!_owner) return;
    Recover();
    if (_bStartSearch) {
        _searchStartTime -= elapseSeconds;
        // Returns at once, so the sight test cannot ask for a second change after this one.
        if (_searchStartTime <= 0) return ChangeTo(_rules.patrol);
    }
    CheckSight();
}

} // namespace RunTime
