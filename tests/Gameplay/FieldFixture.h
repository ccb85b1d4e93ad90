#pragma once
// The booted game with the content tables the play field reads loaded and the entity groups of
// the field made, so a test can build records and show tile entities the way a level does.
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "support/GameHarness.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

namespace TestSupport {

class FieldFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Step(); // the entry starts
        auto* dt = RunTime::GameEntry::DataTable();
        ASSERT_NE(dt, nullptr);
        for (const char* name : {"TileInfo", "EntityAssets", "Props", "Effect", "Enemy", "EnemySkin",
                                 "EnemyFOV", "EnemyWeapon", "PlayerSkin", "Sound", "TileStyle"})
            ASSERT_TRUE(RunTime::DataTableExtension::LoadDataTable(
                *dt, name, RunTime::AssetUtility::GetDataTableAsset(name, false), {}))
                << name;
        ASSERT_TRUE(StepUntil(
            [&] {
                return dt->GetDataTable<RunTime::DRTileStyle>() &&
                       dt->GetDataTable<RunTime::DRTileStyle>()->Count() > 0;
            },
            30));
        auto* entities = RunTime::GameEntry::Entity();
        for (const char* group :
             {"Tile", "Props", "Effects", "Block", "Enemy", "EnemyPart", "Player", "Bullet"})
            entities->AddEntityGroup(group);
        RunTime::GameEntry::Sound()->AddSoundGroup("Sound", 4);
    }
    void TearDown() override {
        // The level's style and grid must not outlive the game that loaded them.
        RunTime::GameData::transientData().Clear();
        GameHarness::TearDown();
    }

    // More tables, loaded before the next frame ends.
    void LoadTables(std::initializer_list<const char*> names) {
        auto* dt = RunTime::GameEntry::DataTable();
        for (const char* name : names)
            ASSERT_TRUE(RunTime::DataTableExtension::LoadDataTable(
                *dt, name, RunTime::AssetUtility::GetDataTableAsset(name, false), {}))
                << name;
        Step(2);
    }

    static RunTime::GameData::TransientData& Level() { return RunTime::GameData::transientData(); }

    // A fixture map of tests/Gameplay/data becomes the level's grid.
    void LoadMap(const std::string& name) {
        std::ifstream in(std::string(QB_SOURCE_DIR) + "/tests/Gameplay/data/" + name);
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        map = RunTime::GridMapData::FromJson(nlohmann::json::parse(text.str()));
        Level().GridMap = map.GetGameGridMap();
    }

    void LoadStyle(const std::string& path = "Assets/GameMain/ScriptableObject/TileStyle/Warehouse.asset") {
        auto task = RunTime::GameEntry::Resource()->LoadAssetAsync<RunTime::StyleBase>(path);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 30));
        ASSERT_TRUE(task.Succeeded()) << task.Error();
        Level().Style = task.Result();
    }

    // Every tile of every cell shown through the entity manager as the level builder does: the
    // TileInfo row gives logic and record classes (a two-cell tile takes its neighbour with the
    // same id), the EntityAssets row the template and group. Returns the ids by tile and cell.
    void ShowField() {
        auto& grid = Level().GridMap;
        std::set<std::pair<int, int>> taken; // (cell index, tile id) already part of a two-cell tile
        for (int y = 0; y < grid.GetLength(1); ++y)
            for (int x = 0; x < grid.GetLength(0); ++x)
                for (int tileId : grid.At(x, y).TileIdList) {
                    if (taken.count({x * 1000 + y, tileId})) continue;
                    const auto* info = Row<RunTime::DRTileInfo>(tileId);
                    const auto* assets = Row<RunTime::DREntityAssets>(tileId);
                    if (!info || !assets) continue;
                    RunTime::TileEntityInfo tile(info->CanWalk);
                    tile.TileId = tileId;
                    tile.MaxHp = info->MaxHp;
                    tile.HoldGrid = {{x, y}};
                    if (info->ComplexCount == 2)
                        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}})
                            if (grid.Contains(x + dx, y + dy) && grid.At(x + dx, y + dy).HasTile(tileId)) {
                                tile.HoldGrid.push_back({x + dx, y + dy});
                                taken.insert({(x + dx) * 1000 + y + dy, tileId});
                                break;
                            }
                    auto* data = RunTime::TileEntityData::CrateData("RunTime." + info->DataType, tile);
                    ASSERT_NE(data, nullptr) << tileId;
                    int id = RunTime::EntityExtension::GenerateSerialId();
                    ASSERT_TRUE(RunTime::GameEntry::Entity()->ShowEntity(
                        id, "RunTime." + info->LoginType, assets->AssetPath, assets->GroupName, 0, data));
                    shown[{tileId, x, y}] = id;
                }
        Step();
    }

    template <class T> T* At(int tileId, int x, int y) {
        auto it = shown.find({tileId, x, y});
        return it == shown.end() ? nullptr : RunTime::GameEntry::Entity()->GetEntity<T>(it->second);
    }

    // A bullet that hit at a point, for handing to FeedBack. It stands still far from every
    // building (just outside the grid), so it hits nothing itself.
    RunTime::Bullet* Hit(float damage, Engine::Vector3 at) {
        auto* data =
            RunTime::BulletData::Create(nullptr, damage, 0, {-3, -3, 0}, Engine::Quaternion::identity());
        int id = RunTime::EntityExtension::GenerateSerialId();
        RunTime::GameEntry::Entity()->ShowEntity(
            id, "RunTime.Bullet", "Assets/GameMain/Entities/Item/Bullet.prefab", "Bullet", 0, data);
        Step();
        auto* bullet = RunTime::GameEntry::Entity()->GetEntity<RunTime::Bullet>(id);
        if (bullet) bullet->ShowPos = at;
        return bullet;
    }

    // The main camera over the whole field, for screenshots.
    void LookAtField() {
        Engine::Camera* cam = Engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        auto& grid = Level().GridMap;
        float w = grid.GetLength(0) * 4.0f, h = grid.GetLength(1) * 4.0f;
        float tanHalf = std::tan(cam->fieldOfView() * 0.5f * 3.14159265f / 180.0f);
        float d = std::max(h / 2 / tanHalf, w / 2 / (tanHalf * cam->aspect())) * 1.05f;
        cam->transform()->SetPosition({w / 2, h / 2, -d});
    }

    RunTime::GridMapData map;
    std::map<std::tuple<int, int, int>, int> shown;

    template <class T> const T* Row(int id) {
        auto* t = RunTime::GameEntry::DataTable()->GetDataTable<T>();
        return t ? t->GetDataRow(id) : nullptr;
    }
};

} // namespace TestSupport
