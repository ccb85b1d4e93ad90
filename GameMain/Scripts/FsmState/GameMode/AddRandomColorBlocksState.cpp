/*
 * Fills the level's EnemySet and drops colour blocks on about half of the free outside cells. Both
 * steps read what is already loaded, so the grid and the enemies must be in place before this
 * state is entered. Whatever happens to the blocks, OnEnter ends by asking for the next state.
 */
#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <exception>

namespace RunTime {

std::vector<GameGridPos> AddRandomColorBlocksState::CandidateCells(const GameGrid& grid) {
    std::vector<GameGridPos> cells;
    for (int x = 0; x < grid.GetLength(0); ++x)
        for (int y = 0; y < grid.GetLength(1); ++y) {
            const GameGridInfo& cell = grid.At(x, y);
            if (cell.HasTile(static_cast<int>(FloorType::Floor_OutSide)) && cell.CanWalk())
                cells.emplace_back(x, y);
        }
    return cells;
}

void AddRandomColorBlocksState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    auto& level = GameData::transientData();
    auto* entity = GameEntry::Entity();
    if (entity)
        if (auto* enemies = entity->GetEntityGroup("Enemy"))
            for (auto* logic : enemies->GetAllEntities())
                level.EnemySet.insert(logic->Id());

    auto candidates = CandidateCells(level.GridMap);
    if (entity && candidates.size() >= 2) {
        try {
            // Integer division: 9 cells give 4 draws, and a single cell would give none.
            std::size_t draws = candidates.size() / 2;
            for (std::size_t i = 0; i < draws; ++i) {
                int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
                GameGridPos cell = candidates[static_cast<std::size_t>(index)];
                // Removes the drawn cell so that it cannot be drawn again; the next Range call
                // uses the smaller size.
                candidates.erase(candidates.begin() + index);
                // Range excludes its upper bound, so the first draw is 0 to 9: 6 to 9 give a stack
                // of 2 or 3 blocks, 0 to 5 a single one.
                int blocks = Engine::Random::Range(0, 10) >= 6 ? Engine::Random::Range(2, 4) : 1;
                for (int b = 0; b < blocks; ++b)
                    EntityExtension::ShowColorBlock(*entity, UniversalExtension::GridPosToVector3(cell));
            }
        } catch (const std::exception& e) {
            // Decoration only: a level without its blocks still plays.
            Engine::Debug::LogError(std::string("Colour blocks: ") + e.what());
        }
    }
    GoToNextState(fsm);
}

} // namespace RunTime
