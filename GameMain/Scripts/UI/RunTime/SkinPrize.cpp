/*
 * Picks, loads and grants skins from the PlayerSkin table and the persistent player data. The
 * three steps are independent: FirstUnowned only looks, so it names the same skin until that skin
 * is marked as owned, and Load touches no player data. A caller can therefore grant a skin by its
 * id before its asset has arrived.
 */
#include "GameMain/Scripts/UI/RunTime/SkinPrize.h"

#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

namespace {
const Framework::DataTable<DRPlayerSkin>* Skins() {
    auto* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<DRPlayerSkin>() : nullptr;
}
} // namespace

int SkinPrize::FirstUnowned() {
    auto* skins = Skins();
    if (!skins) return -1;
    auto& data = GameData::persistentData();
    for (const DRPlayerSkin* row : skins->GetAllDataRows())
        if (!data.HasSkin(row->Id())) return row->Id();
    return -1;
}

void SkinPrize::Load(int skinId, std::function<void(std::shared_ptr<PlayerSkinSO>)> onLoaded) {
    auto* skins = Skins();
    auto* resource = GameEntry::Resource();
    const DRPlayerSkin* row = skins ? skins->GetDataRow(skinId) : nullptr;
    // The callback is dropped without a word here, so a caller must not wait on it to go on.
    if (!row || !resource) return;
    resource->LoadAsset<PlayerSkinSO>(
        AssetUtility::GetPlayerSkinAsset(row->SkinAssetName), 0,
        [onLoaded](const std::string&, std::shared_ptr<PlayerSkinSO> asset, float,
                   const Framework::UserData&) {
            if (asset && onLoaded) onLoaded(std::move(asset));
        },
        nullptr);
}

void SkinPrize::Grant(int skinId) {
    auto& data = GameData::persistentData();
    data.UpdateSkinState(skinId);
    data.SetUseSkinId(skinId);
    // The price rises for a skin that was won as well as for one that was bought, so two grants
    // raise it by two steps.
    data.SetBuyNewSkinNeedGem(data.BuyNewSkinNeedGem() + Constant::Setting::PriceRise);
}

} // namespace RunTime
