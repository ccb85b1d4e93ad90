/*
 * Looks up the play field's objects through the game's components and the level's transient data,
 * then passes each request on. Nothing is stored here, so every call sees the objects alive at
 * that moment. A missing object is tolerated: plain commands do nothing, and the glide and walk
 * calls run their callback at once so that a waiting flow can go on.
 */
#include "GameMain/Scripts/GameMode/FlowField.h"

#include "Engine/Scene/Transform.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/NoviceEnemy.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/GameData/GameData.h"

namespace RunTime {

namespace {
// Returns null when the component, the table or the row is missing, so callers need a single test
// before they use the asset path and group.
const DREntityAssets* EntityAssetsRow(int id) {
    auto* dt = GameEntry::DataTable();
    auto* table = dt ? dt->GetDataTable<DREntityAssets>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}
} // namespace

// Each call generates a new serial id, so calling twice asks for two player entities.
void FlowField::ShowPlayer(const std::string& logicType) {
    auto* entity = GameEntry::Entity();
    const DREntityAssets* row = EntityAssetsRow(0);
    if (!entity || !row) return;
    entity->ShowEntity(EntityExtension::GenerateSerialId(), logicType, row->AssetPath, row->GroupName, 100,
                       PlayerData::Crate());
}

void FlowField::ClearPathAndPointers() {
    if (auto* path = GameEntry::PathRenderer()) path->ClearAllPoint();
    if (auto* cameras = GameEntry::CameraComponent()) cameras->Clear();
}

// The caller chooses the entity id here, unlike in ShowPlayer. On the early failures the reason is
// written to the second argument, which may be null; a false result from ShowEntity itself leaves
// it untouched.
bool FlowField::ShowCamera(int entityId, std::string* error) {
    auto* entity = GameEntry::Entity();
    const DREntityAssets* row = EntityAssetsRow(2);
    if (!row) {
        if (error) *error = "EntityAssets has no row 2";
        return false;
    }
    auto* cameras = GameEntry::CameraComponent();
    if (!entity || !cameras) {
        if (error) *error = "no entity or camera component";
        return false;
    }
    // The boundary is computed from the level's grid at this moment, so the grid must be filled
    // before the camera is shown.
    auto* data = GameCameraData::Create(cameras->CalculateBoundary(GameData::transientData().GridMap),
                                        cameras->TargetDistance, cameras->TargetDistanceMax);
    return entity->ShowEntity(entityId, "RunTime.GameCamera", row->AssetPath, row->GroupName, 120, data);
}

namespace {
GameCamera* LevelCamera() {
    auto* cameras = GameEntry::CameraComponent();
    return cameras ? cameras->GameCamera.Get() : nullptr;
}
} // namespace

void FlowField::CameraToInitPos() {
    if (auto* camera = LevelCamera()) camera->ToInitPos();
}

// Without a camera the callback runs before this call returns, so the caller must have its own
// state ready first.
void FlowField::CameraMoveToPos(const Engine::Vector3& target, std::function<void()> callBack) {
    if (auto* camera = LevelCamera())
        camera->MoveToPos(target, std::move(callBack));
    else if (callBack)
        callBack();
}

// Falls back in steps: the camera's follow target, then the level's start door, then a default
// vector. A caller gets a usable position even before the player exists.
Engine::Vector3 FlowField::CameraFollowTargetPosition() {
    auto* cameras = GameEntry::CameraComponent();
    if (auto* player = cameras ? cameras->FollowTarget.Get() : nullptr)
        return player->transform()->position();
    auto* door = GameData::transientData().Door.Get();
    return door ? door->transform()->position() : Engine::Vector3();
}

// An enemy of another class, or a null pointer, fails the cast and counts as having arrived:
// nothing moves and the callback runs at once.
void FlowField::NoviceMoveToTargetPos(Framework::EntityLogic* enemy, const Engine::Vector3& target,
                                      std::function<void()> callBack) {
    if (auto* novice = dynamic_cast<NoviceEnemy*>(enemy))
        novice->MoveToTargetPos(target, std::move(callBack));
    else if (callBack)
        callBack();
}

bool FlowField::IsNoviceEnemy(Framework::EntityLogic* enemy) {
    return dynamic_cast<NoviceEnemy*>(enemy) != nullptr;
}

// The player is held by a weak reference, so one that is already gone reads as null here.
void FlowField::PlayerCountdownEnds() {
    if (auto* player = GameData::transientData().Player.Get()) player->CountdownEnds();
}

} // namespace RunTime
