/*
 * Requests the skin asset of every row in the player-skin table and waits until none is missing,
 * then publishes the set and starts the game loop. The dictionary carries the state: OnEnter adds
 * a null per skin id, the load callbacks replace the nulls, and OnUpdate looks for any left.
 */
#include "GameMain/Scripts/Procedure/Procedure_LoadOnlyAsset.h"

#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

void Procedure_LoadOnlyAsset::OnEnter(ProcedureOwner&) {
    _playerSkinDic = std::make_shared<std::map<int, std::shared_ptr<PlayerSkinSO>>>();
    auto* dataTable = GameEntry::DataTable();
    auto* resource = GameEntry::Resource();
    auto* skins = dataTable ? dataTable->GetDataTable<DRPlayerSkin>() : nullptr;
    if (!skins || !resource) return;
    // The callbacks hold the dictionary itself, so a skin arriving after a restart of the
    // procedure lands in the dictionary it was asked for.
    std::weak_ptr<std::map<int, std::shared_ptr<PlayerSkinSO>>> dic = _playerSkinDic;
    // The null entry is made before the request: it is what OnUpdate waits on, and written later
    // it would erase a skin delivered during the call.
    for (const DRPlayerSkin* row : skins->GetAllDataRows()) {
        (*_playerSkinDic)[row->Id()] = nullptr;
        resource->LoadAsset<PlayerSkinSO>(
            AssetUtility::GetPlayerSkinAsset(row->SkinAssetName), 0,
            [dic](const std::string&, std::shared_ptr<PlayerSkinSO> asset, float,
                  const Framework::UserData& u) {
                // The lock fails once OnLeave has dropped the dictionary, and a late skin is then
                // discarded.
                auto d = dic.lock();
                const int* id = u.Get<int>();
                if (d && id) (*d)[*id] = std::move(asset);
            },
            [](const std::string& path, const std::string& error, const Framework::UserData&) {
                LoadFailure::StartupFailed("player skin " + path + ": " + error);
            },
            row->Id());
    }
}

void Procedure_LoadOnlyAsset::OnUpdate(ProcedureOwner& owner, float, float) {
    if (!_playerSkinDic) return;
    for (const auto& [id, skin] : *_playerSkinDic)
        if (!skin) return;
    // Must precede the state change, since OnLeave releases the dictionary; the copied map shares
    // the same skin objects.
    GameData::transientData().PlaySkinDic = *_playerSkinDic;
    ChangeState<Procedure_InitGameMode>(owner);
}

void Procedure_LoadOnlyAsset::OnLeave(ProcedureOwner&, bool) {
    _playerSkinDic.reset();
}

} // namespace RunTime
