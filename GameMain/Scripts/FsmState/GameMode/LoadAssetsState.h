#pragma once
// The first state of every mode: loads the level's map (the Level row of the saved level, or a
// random authored level after the last one) and a tile style drawn at random, then hands both to
// the per-level state.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"
#include <memory>
#include <string>

namespace Framework {
template <class T> class DataTable;
}

namespace RunTime {

class DRLevel;
class GridMapData;
class StyleBase;

class LoadAssetsState : public GameState {
public:
    // The row of the level, else one drawn from 1 to count - 1, else row 0; null for a table
    // without rows.
    static const DRLevel* ChooseLevelRow(const Framework::DataTable<DRLevel>& levels, int level);

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnUpdate(GameModeFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    std::shared_ptr<GridMapData> _levelData;
    std::shared_ptr<StyleBase> _style;
};

} // namespace RunTime
