#include "GameMain/Scripts/GameMode/FlowField.h"

#include "Engine/Scene/Transform.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/NoviceEnemy.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/GameData/GameData.h"

namespace RunTime {

namespace {
const DREntityAssets* EntityAssetsRow(int id) {
    auto* dt = GameEntry::DataTable();
    auto* table = dt ? dt->GetDataTable<DREntityAssets>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}
} // namespace

void FlowField::ShowPlayer(const std::string& logicType) {
    auto* entity = GameEntry::Entity();
    const DREntityAssets* row = EntityAssetsRow(0);
    if (!entity || !row) return;
    entity->ShowEntity(EntityExtension::GenerateSerialId(), logicType, row->AssetPath, row->GroupName, 100,
                       PlayerData::Crate());
}

void FlowField::ClearPathAndPointers() {
    if (auto* path = GameEntry::PathRenderer()) path->ClearAllPoint();
}

bool FlowField::ShowCamera(int entityId, std::string* error) {
    auto* entity = GameEntry::Entity();
    const DREntityAssets* row = EntityAssetsRow(2);
    if (!row) {
        if (error) *error = "EntityAssets has no row 2";
        return false;
    }
    if (!entity) return false;
    return entity->ShowEntity(entityId, "RunTime.GameCamera", row->AssetPath, row->GroupName, 120,
                              GameCameraData::Create(nullptr, 100, 180));
}

void FlowField::CameraToInitPos() {}

void FlowField::CameraMoveToPos(const Engine::Vector3&, std::function<void()> callBack) {
    if (callBack) callBack();
}

Engine::Vector3 FlowField::CameraFollowTargetPosition() {
    auto* door = GameData::transientData().Door.Get();
    return door ? door->transform()->position() : Engine::Vector3();
}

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

void FlowField::PlayerCountdownEnds() {}

} // namespace RunTime
