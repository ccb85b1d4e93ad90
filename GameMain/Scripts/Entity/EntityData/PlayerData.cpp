/*
 * Supplies the records for the player and the game camera, and loads the player's skin asset. The
 * player record combines the saved skin id with its table row, while the camera record takes its
 * values from the caller. The door, grid and post-process profile are not stored in the records
 * but read from the shared transient game data on each call, so they follow the current level
 * state.
 */
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

namespace {
Engine::Transform* StartDoorTransform() {
    // Null when no door is set, so callers of both door getters must check the result.
    GameStartDoor* door = GameData::transientData().Door.Get();
    return door ? door->transform() : nullptr;
}
} // namespace

Engine::Transform* PlayerData::Door() {
    return StartDoorTransform();
}

GameGrid& PlayerData::GridMap() {
    return GameData::transientData().GridMap;
}

PlayerData* PlayerData::Crate() {
    auto& saved = GameData::persistentData();
    int skinId = saved.UseSkinId();
    // Raises the gem price once from 0 to PriceRise, and only for an initialised save still using
    // skin 0. If PriceRise is not 0, the next call finds a non-zero price and leaves it alone.
    if (skinId == 0 && saved.IsInit() && saved.BuyNewSkinNeedGem() == 0)
        saved.SetBuyNewSkinNeedGem(saved.BuyNewSkinNeedGem() + Constant::Setting::PriceRise);
    const auto& row = RequireRow<RunTime::DRPlayerSkin>(skinId);
    auto* data = Framework::ReferencePool::Acquire<PlayerData>();
    data->_injuriedEffectId = row.InjuriedEffectId;
    data->_killEffectId = row.KillEffectId;
    data->_appearEffectId = row.AppearEffectId;
    data->_injuriedSoundId = row.InjuriedSoundId;
    data->_killSoundId = row.KillSoundId;
    data->_appearSoundId = row.AppearSoundId;
    data->_runSoundId = row.RunSoundId;
    data->_dieSoundId = row.DieSoundId;
    // Keeps a pointer to the table's own row, not a copy, so the record relies on the table
    // keeping that row.
    data->_drPlayerSkin = &row;
    return data;
}

Framework::Awaitable<std::shared_ptr<PlayerSkinSO>> PlayerAnimatorData::LoadSkin() {
    auto task = Framework::Awaitable<std::shared_ptr<PlayerSkinSO>>::Make();
    auto* resources = GameEntry::Resource();
    if (!resources) {
        task.SetError("no resource component");
        return task;
    }
    // The load can finish after this object is gone. A weak reference neither prolongs its life
    // nor leaves the callback with a dangling this.
    std::weak_ptr<PlayerAnimatorData> self = weak_from_this();
    resources->LoadAsset<PlayerSkinSO>(
        AssetUtility::GetPlayerSkinAsset(_skinAssetName), 0,
        [task, self](const std::string&, std::shared_ptr<PlayerSkinSO> skin, float,
                     const Framework::UserData&) {
            // The field is set before the task completes, so code resumed by the result already
            // finds the skin stored. If the object has gone, the task still receives the skin.
            if (auto me = self.lock()) me->_playerSkin = skin;
            task.SetResult(std::move(skin));
        },
        [task](const std::string&, const std::string& error, const Framework::UserData&) {
            task.SetError(error);
        });
    return task;
}

Engine::Transform* GameCameraData::DoorTran() {
    return StartDoorTransform();
}

const RunTime::PostProcessProfile& GameCameraData::PostProcessProfile() {
    // Static because the function returns a reference, which must stay valid after the call when
    // no style is set.
    static const RunTime::PostProcessProfile neutral;
    StyleBase* style = GameData::transientData().Style.get();
    return style ? style->GetCurrentPostProcessProfile() : neutral;
}

GameCameraData* GameCameraData::Create(Engine::BoxCollider* boundary, float cameraDistance,
                                       float cameraDistanceMax) {
    auto* data = Framework::ReferencePool::Acquire<GameCameraData>();
    data->_boxCollider = boundary;
    data->_cameraDistance = cameraDistance;
    data->_cameraDistanceMax = cameraDistanceMax;
    return data;
}

} // namespace RunTime
