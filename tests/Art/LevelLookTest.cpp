// A real level drawn in each tile style, with every guard kind, the player walked in through the
// start door and the level camera following it: every sprite of the style, the guards and the
// player must draw without a complaint. With QB_ART_SHOTS set to a folder the pictures are kept
// there (the play view, the whole level and close-ups of the door and the guards) for a look.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Render/Camera.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "tests/Gameplay/FieldFixture.h"
#include <cstdlib>
#include <filesystem>

using namespace RunTime;

namespace {

class LevelLook : public TestSupport::FieldFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        for (const char* name : {"Bullet", "Shell"})
            ASSERT_TRUE(DataTableExtension::LoadDataTable(*GameEntry::DataTable(), name,
                                                          AssetUtility::GetDataTableAsset(name, false), {}));
        GameEntry::Entity()->AddEntityGroup("Camera");
        Level().Clear();
    }

    // A shipped level map (not a fixture) becomes the level's grid.
    void LoadLevel(const std::string& name) {
        std::ifstream in(std::string(QB_SOURCE_DIR) + "/Assets/GameMain/ScriptableObject/LevelData/" + name);
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        map = GridMapData::FromJson(nlohmann::json::parse(text.str()));
        Level().GridMap = map.GetGameGridMap();
    }

    void Shot(const std::string& what) {
        if (const char* dir = std::getenv("QB_ART_SHOTS")) {
            EXPECT_TRUE(Screenshot(std::string(dir) + "/" + GetParam() + "_" + what + ".png"));
        }
    }
    void LookAt(Engine::Vector3 at, float distance) {
        Engine::Camera* view = Engine::Camera::main();
        view->transform()->SetPosition({at.x, at.y, view->transform()->position().z});
        view->SetDistance(distance);
        Step();
    }
};

TEST_P(LevelLook, ARealLevelWithEveryGuardKindDrawsInTheStyle) {
    LoadLevel("Level_12.asset");
    LoadStyle(std::string("Assets/GameMain/ScriptableObject/TileStyle/") + GetParam() + ".asset");
    ShowField();
    Step(3);
    std::vector<std::pair<int, EnemyBase*>> guards; // by tile id
    for (auto& [key, id] : shown) {
        if (std::get<0>(key) == 601) Level().Door = GameEntry::Entity()->GetEntity<GameStartDoor>(id);
        if (auto* guard = GameEntry::Entity()->GetEntity<EnemyBase>(id))
            guards.push_back({std::get<0>(key), guard});
    }
    ASSERT_NE(Level().Door, nullptr);
    ASSERT_EQ(guards.size(), 7u) << "Level 12 has one guard of each kind but the pistol guard";

    auto* cameras = GameEntry::CameraComponent();
    cameras->Clear();
    GameEntry::Entity()->ShowEntity<GameCamera>(
        EntityExtension::GenerateSerialId(), "Assets/GameMain/Entities/Camera/GameCamera.prefab", "Camera", 0,
        GameCameraData::Create(cameras->CalculateBoundary(Level().GridMap), cameras->TargetDistance,
                               cameras->TargetDistanceMax));
    int playerId = EntityExtension::GenerateSerialId();
    auto* row = Row<DREntityAssets>(0);
    GameEntry::Entity()->ShowEntity<Player>(playerId, row->AssetPath, row->GroupName, 0, PlayerData::Crate());
    Step();
    auto* player = GameEntry::Entity()->GetEntity<Player>(playerId);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(StepUntil([&] { return player->IsEnterGame(); }, 900));
    Bridge::Services::OverseasAdSdk::Instance().CloseShownAd(); // the app-open ad of the boot
    Step(30);
    Shot("play");

    for (auto* c : GameEntry::Entity()->GetEntityGroup("Camera")->GetAllEntities())
        GameEntry::Entity()->HideEntity(c);
    Step();
    auto& grid = Level().GridMap;
    LookAt({grid.GetLength(0) * 2.0f, grid.GetLength(1) * 2.0f, 0}, 150);
    Shot("level");
    LookAt(Level().Door->transform()->position() + Engine::Vector3(0, 6, 0), 45);
    Shot("door");
    for (auto [tileId, guard] : guards) {
        LookAt(guard->transform()->position(), 30);
        Shot("guard" + std::to_string(tileId));
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, LevelLook, ::testing::Values("Warehouse", "Garden", "Neon"));

} // namespace
