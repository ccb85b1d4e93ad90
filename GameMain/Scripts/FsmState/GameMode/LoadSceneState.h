#pragma once
// Builds the play field: the level grid from the map, one entity for every map tile (or for every
// group of cells that forms one object) by the tile's TileInfo and EntityAssets rows, then, once
// every one is shown, the start door is found and the level camera shown. Classes are picked by
// name from the closed registry only: a name it does not know skips that tile with an error line.
// A map whose counts do not match, a map without a start door, an entity or camera that fails to
// show are load failures.
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"
#include <map>
#include <optional>
#include <vector>

namespace RunTime {

class LoadSceneState : public GameState {
public:
    // The objects that the cells of one tile id form when every object covers k cells: with k = 1
    // one per cell; otherwise cells are paired greedily in list order, a cell joining the first
    // untaken one when it lies at most k cells from it. Nothing when the count is not a multiple
    // of k; an object that does not reach k cells is dropped.
    static std::vector<std::vector<GameGridPos>> GroupCells(const std::vector<GameGridPos>& cells, int k);

    static constexpr float _updateInterval = 0.2f;

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnUpdate(GameModeFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    bool LoadSceneEntity();
    void ShowEntity(const TileEntityInfo& info);
    void LoadCamera();

    GameModeFsm* _fsm = nullptr;
    std::map<int, bool> _tileEntityDic;
    float _lastUpdateTime = 0;
    bool _cameraRequested = false;
    std::optional<int> _cameraId;
};

} // namespace RunTime
