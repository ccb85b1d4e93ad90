/*
 * Picks a level row and a style row on entry and starts one asset load for each. The callbacks
 * only store their results, in whichever order they arrive, and OnUpdate polls until both are
 * there. It then publishes them in the transient data and moves the machine on; a failed lookup or
 * load leaves a result null, so the state stays where it is.
 */
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"

#include "Engine/Core/Random.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"

namespace RunTime {

const DRLevel* LoadAssetsState::ChooseLevelRow(const Framework::DataTable<DRLevel>& levels, int level) {
    if (const DRLevel* row = levels.GetDataRow(level)) return row;
    // With 5 rows and saved level 9, row 9 is missing, so an id from 1 to 4 is drawn. A gap at the
    // drawn id, or a table with one row, falls through to row 0, which can be null too.
    int count = static_cast<int>(levels.Count());
    if (count == 0) return nullptr;
    // After the last authored level: any authored level but the tutorial.
    if (count > 1)
        if (const DRLevel* row = levels.GetDataRow(Engine::Random::Range(1, count))) return row;
    return levels.GetDataRow(0);
}

void LoadAssetsState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    auto* dt = GameEntry::DataTable();
    auto* resource = GameEntry::Resource();
    auto* levels = dt ? dt->GetDataTable<DRLevel>() : nullptr;
    auto* styles = dt ? dt->GetDataTable<DRTileStyle>() : nullptr;
    const DRLevel* levelRow = levels ? ChooseLevelRow(*levels, GameData::persistentData().Level()) : nullptr;
    if (!levelRow) return LoadFailure::LevelLoadFailed("the Level table has no rows");
    auto styleRows = styles ? styles->GetAllDataRows() : std::vector<DRTileStyle*>{};
    if (styleRows.empty()) return LoadFailure::LevelLoadFailed("the TileStyle table has no rows");
    // The empty check above guarantees a valid index here.
    const DRTileStyle* styleRow =
        styleRows[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(styleRows.size())))];
    if (!resource) return;

    // Shared by both loads. The path is put in front only when the error text does not already
    // contain it.
    auto failed =
        WhileActive([](const std::string& path, const std::string& error, const Framework::UserData&) {
            LoadFailure::LevelLoadFailed(error.find(path) == std::string::npos ? path + ": " + error : error);
        });
    resource->LoadAsset<GridMapData>(
        levelRow->AssetPath, 0,
        WhileActive([this](const std::string&, std::shared_ptr<GridMapData> map, float,
                           const Framework::UserData&) { _levelData = std::move(map); }),
        failed, "LevelData");
    resource->LoadAsset<StyleBase>(
        styleRow->AssetPath, 0,
        WhileActive([this](const std::string&, std::shared_ptr<StyleBase> style, float,
                           const Framework::UserData&) { _style = std::move(style); }),
        failed, "StyleData");
}

void LoadAssetsState::OnUpdate(GameModeFsm& fsm, float, float) {
    if (!gameModeBase || !_levelData || !_style) return;
    // Published before the move, because LoadSceneState reads LevelData as soon as it is entered.
    GameData::transientData().LevelData = _levelData;
    GameData::transientData().Style = _style;
    GoToNextState(fsm);
}

void LoadAssetsState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    // Without these resets a second entry would find the old results and move on before its own
    // loads finish.
    _levelData.reset();
    _style.reset();
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
