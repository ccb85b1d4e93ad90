/*
 * Turns a text map into a grid with matching colliders, then puts guards and a player target into
 * it for tests to drive. SetUp must have run first, and BuildLevel comes before anything placed by
 * cell. The player and the guards may be added in either order: PlacePlayer points the guards
 * already listed at the new target, and ShowGuard hands an existing target to each new guard. Hits
 * on the player or on a wall end up in that object's HitRecorder, which tests read after stepping.
 */
#pragma once
// The booted game with a small hand-built level for the guards: a grid made from a text map,
// static wall, box and grass colliders where the map has them, guards shown through the entity
// manager the way a level shows them, and a stand-in player (tagged and layered as the player,
// taking hits through IFeedBack) that the guards are pointed at.
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "FieldFixture.h"
#include "Framework/Fsm/Fsm.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/Entity/IFeedBack.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// Whatever bullets hit: records their damage and where they landed.
class HitRecorder : public Framework::EntityLogic, public RunTime::IFeedBack {
public:
    // A bullet adds one entry to each list, so the same index in damage and showPos means the same
    // hit. A bullet hit whose user data holds no Bullet is dropped without being counted.
    void FeedBack(RunTime::FreeBackData data) override {
        if (data.freeBackType == RunTime::FreeBackType::BulletType) {
            if (auto* b = data.userData.Get<RunTime::Bullet>()) {
                damage.push_back(b->Damage());
                showPos.push_back(b->ShowPos);
            }
        } else {
            ++others;
        }
    }
    std::vector<float> damage;
    std::vector<Engine::Vector3> showPos;
    // Counts feedback of other kinds than bullets, such as a kill.
    int others = 0;
};

class EnemyFixture : public FieldFixture {
protected:
    void SetUp() override {
        // The base class goes first, as the data table and entity components used below come from
        // the booted game.
        FieldFixture::SetUp();
        auto* dt = RunTime::GameEntry::DataTable();
        for (const char* name : {"Bullet", "Shell"}) {
            // Leaves out the Bullet table alone; Shell is loaded either way. The flag is read
            // here, so a test class must change it before this SetUp runs.
            if (!loadBulletTables && std::string(name) == "Bullet") continue;
            ASSERT_TRUE(RunTime::DataTableExtension::LoadDataTable(
                *dt, name, RunTime::AssetUtility::GetDataTableAsset(name, false), {}));
        }
        Step(2);
        auto* entities = RunTime::GameEntry::Entity();
        // The groups must exist before guards are shown, and Bullets() uses the Bullet group
        // without a null check.
        for (const char* group : {"EnemyPart", "Bullet"})
            entities->AddEntityGroup(group);
    }

    static Engine::Vector3 Centre(int x, int y) {
        return RunTime::UniversalExtension::GridPosToVector3({x, y});
    }

    // Rows from top (highest y) to bottom. '.' floor, '#' sturdy wall, 'b' box, 'g' grass; any
    // other character is floor and is remembered in marks (e.g. where a guard stands).
    void BuildLevel(const std::vector<std::string>& rows) {
        // The width comes from the first row, so the map needs at least one row and all rows must
        // be equally long.
        int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
        auto& grid = RunTime::GameData::transientData().GridMap;
        // Replaces the grid, but colliders, walls and marks from an earlier call would stay, so
        // build one level per test.
        grid = RunTime::GameGrid(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                auto& cell = grid.At(x, y);
                cell.gameGridPos = {x, y};
                cell.TileIdList = {11};
                // Rows are written top down while y grows upwards: with three rows, y = 0 reads
                // rows[2] and y = 2 reads rows[0].
                char c = rows[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)];
                if (c == '#') {
                    cell.TileIdList.push_back(220);
                    cell.SetCanWalk(false);
                    walls[{x, y}] = Block(Centre(x, y), "Building", {4, 4}, false);
                } else if (c == 'b') {
                    cell.TileIdList.push_back(100);
                    cell.SetCanWalk(false);
                    // Slightly smaller than the 4 by 4 of a sturdy wall, which leaves 0.2 free on
                    // each side.
                    walls[{x, y}] = Block(Centre(x, y), "Building", {3.6f, 3.6f}, false);
                } else if (c == 'g') {
                    cell.TileIdList.push_back(300);
                    // Grass stays walkable and its collider is a trigger. It is not entered in
                    // walls.
                    Block(Centre(x, y), "Grass", {4, 4}, true);
                } else if (c != '.') {
                    // Cells are visited column by column, so the first entry for a letter is its
                    // leftmost cell, and the lowest one within that column.
                    marks[c].push_back({x, y});
                }
            }
    }

    // A static collider standing in for a tile entity, taking hits.
    HitRecorder* Block(Engine::Vector3 at, const char* layer, Engine::Vector2 size, bool trigger) {
        auto* go = app->scene().CreateGameObject(std::string(layer) + "Block");
        go->SetLayer(Engine::LayerMask::NameToLayer(layer));
        // The layer name doubles as the tag, so code that checks either one sees the same kind of
        // object.
        go->SetTag(layer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go->AddComponent<HitRecorder>();
    }

    // Every call creates another object and leaves an earlier one in the scene; use MovePlayer to
    // change the position.
    HitRecorder* PlacePlayer(Engine::Vector3 at) {
        auto* go = app->scene().CreateGameObject("PlayerStandIn");
        go->SetLayer(Engine::LayerMask::NameToLayer("Player"));
        go->SetTag("Player");
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Engine::Rigidbody2D>();
        body->SetFreezeRotation(true);
        body->SetDrag(8);
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.2f);
        player = go->AddComponent<HitRecorder>();
        for (auto* e : guards)
            e->SetPlayer(player);
        return player;
    }
    // Needs an earlier PlacePlayer, as player is null until then.
    void MovePlayer(Engine::Vector3 at) { player->transform()->SetPosition(at); }

    // Shows the guard of tile id (400 ... 408) at a cell and waits for its parts.
    RunTime::EnemyBase* ShowGuard(int tileId, RunTime::GameGridPos cell, bool waitForParts = true) {
        // A tile id outside this map makes at() throw below.
        static const std::map<int, const char*> logic = {
            {400, "EnemyA"}, {401, "EnemyB"}, {402, "EnemyC"}, {403, "EnemyD"},     {404, "EnemyE"},
            {405, "EnemyF"}, {406, "EnemyG"}, {407, "EnemyH"}, {408, "NoviceEnemy"}};
        RunTime::TileEntityInfo info(true);
        info.TileId = tileId;
        info.MaxHp = -1;
        info.HoldGrid = {cell};
        auto* data = RunTime::TileEntityData::CrateData("RunTime.EnemyData", info);
        int id = RunTime::EntityExtension::GenerateSerialId();
        auto* entities = RunTime::GameEntry::Entity();
        // EXPECT rather than ASSERT, because the ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(entities->ShowEntity(id, std::string("RunTime.") + logic.at(tileId),
                                         "Assets/GameMain/Entities/Enemy/Enemy.prefab", "Enemy", 0, data));
        Step();
        auto* enemy = entities->GetEntity<RunTime::EnemyBase>(id);
        EXPECT_NE(enemy, nullptr);
        // A guard that failed to appear is entered neither in EnemySet nor in guards.
        if (!enemy) return nullptr;
        // Killing the last guard in this set brings the slow motion, so each guard shown has to be
        // in it.
        RunTime::GameData::transientData().EnemySet.insert(id);
        // With waitForParts false the guard is returned after one frame, while its parts may still
        // be absent.
        if (waitForParts) {
            EXPECT_TRUE(StepUntil([&] { return enemy->Fov() && enemy->Weapon() && enemy->Animation(); }, 10));
        }
        if (player) enemy->SetPlayer(player);
        // Entries are not removed when a guard is hidden. A test that hides or kills one and goes
        // on should clear the list, as the pool may hand out the same object again.
        guards.push_back(enemy);
        return enemy;
    }

    // Degrees turn anticlockwise about z: 0 looks along +x and 90 along +y.
    static void Face(RunTime::EnemyBase* e, float degrees) {
        e->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, degrees));
    }
    static std::string State(RunTime::EnemyBase* e) {
        if (!e->Fsm()) return "";
        std::string n = e->Fsm()->CurrentStateName();
        // Cuts the scope off the type name, so "RunTime::C_Attack" becomes "C_Attack"; a name
        // without a colon is returned whole.
        auto colon = n.rfind(':');
        return colon == std::string::npos ? n : n.substr(colon + 1);
    }
    // Forces the state, whatever the guard would have chosen. The guard must have its Fsm already.
    template <class S> static void Enter(RunTime::EnemyBase* e) { e->Fsm()->template ChangeState<S>(); }

    // A snapshot of the bullets now in the group; fetch it again after stepping, since bullets
    // leave when they hit.
    std::vector<RunTime::Bullet*> Bullets() {
        std::vector<RunTime::Bullet*> out;
        for (auto* l : RunTime::GameEntry::Entity()->GetEntityGroup("Bullet")->GetAllEntities())
            if (auto* b = dynamic_cast<RunTime::Bullet*>(l)) out.push_back(b);
        return out;
    }

    bool loadBulletTables = true;
    HitRecorder* player = nullptr;
    std::vector<RunTime::EnemyBase*> guards;
    // Keyed by cell {x, y}, for sturdy walls and boxes, so a test can ask what a given one was hit
    // by.
    std::map<std::pair<int, int>, HitRecorder*> walls;
    std::map<char, std::vector<RunTime::GameGridPos>> marks;
};

} // namespace TestSupport
