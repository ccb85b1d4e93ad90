#pragma once
// Records the level's enemies (every entity of the group "Enemy") and scatters decorative colour
// blocks over the open outside floor, then moves on at once.
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"
#include <vector>

namespace RunTime {

class AddRandomColorBlocksState : public GameState {
public:
    // Outside-floor cells that nothing blocks, x outer and y inner.
    static std::vector<GameGridPos> CandidateCells(const GameGrid& grid);

protected:
    void OnEnter(GameModeFsm& fsm) override;
};

} // namespace RunTime
