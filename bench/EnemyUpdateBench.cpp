// One simulation update of a level with guards: a 64 x 64-cell field (border walls and a seeded
// eighth of the inner cells walls) with 30 guards of kinds A to G, all patrolling and drawing
// their view cones, and a player walled in at the middle: the guards within 20 units of it test
// their sight against it every 0.1 s, and none ever sees it, so all of them keep patrolling.
// One update is one frame of the booted game without drawing: the physics step when due, the
// framework (the guards' machines and entities, bullets), behaviours, routines (the walks) and
// late update (the cones). The pieces are measured alone as well.
//
// Two fields: the walls as bare static colliders on the grid (the guards' own cost), and the
// field as a level shows it, every cell a floor entity and every wall a wall entity (the cost of
// the level around them, which the engine pays per entity and per component each frame).
#include "Engine/App/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IFov.h"
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include "app/boot/Boot.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

using namespace RunTime;

namespace {

constexpr int kCells = 64;
constexpr int kGuards = 30;

// The player as far as the guards can tell: tagged and layered "Player", a circle body.
class PlayerStandIn : public Framework::EntityLogic {};

struct World {
    std::unique_ptr<Engine::Application> app;
    bool fullField = false;
    std::vector<EnemyBase*> guards;
    PlayerStandIn* player = nullptr;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            app->Step(1.0 / 60.0);
    }
    template <class F> bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }

    explicit World(bool full) : fullField(full) {
        Engine::Time::Reset();
        Engine::AppOptions o;
        o.headless = true;
        o.seed = 1234;
        o.hasSeed = true;
        o.dataDir = (std::filesystem::temp_directory_path() / "qb_enemy_bench").string();
        std::filesystem::create_directories(o.dataDir);
        // Not initialised: no renderer, so a step is the simulation alone.
        app = std::make_unique<Engine::Application>(o);
        Boot::Start(*app, {o.dataDir});
        Step();
        auto* dt = GameEntry::DataTable();
        const char* tables[] = {"TileInfo",  "EntityAssets", "Props",       "Effect",     "Enemy",
                                "EnemySkin", "EnemyFOV",     "EnemyWeapon", "PlayerSkin", "Sound",
                                "TileStyle", "Bullet",       "Shell"};
        for (const char* name : tables)
            DataTableExtension::LoadDataTable(*dt, name, AssetUtility::GetDataTableAsset(name, false), {});
        StepUntil([&] { return dt->GetDataTable<DRShell>() && dt->GetDataTable<DRShell>()->Count() > 0; },
                  60);
        auto* entities = GameEntry::Entity();
        for (const char* group :
             {"Tile", "Props", "Effects", "Block", "Enemy", "Player", "EnemyPart", "Bullet"})
            entities->AddEntityGroup(group);
        auto style = GameEntry::Resource()->LoadAssetAsync<StyleBase>(
            "Assets/GameMain/ScriptableObject/TileStyle/Warehouse.asset");
        StepUntil([&] { return style.IsDone(); }, 60);
        auto& level = GameData::transientData();
        if (style.Succeeded()) level.Style = style.Result();

        // The grid and its tiles, shown the way a level is built.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        level.GridMap = GameGrid(kCells, kCells);
        std::vector<GameGridPos> free;
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y) {
                auto& cell = level.GridMap.At(x, y);
                cell.gameGridPos = {x, y};
                cell.TileIdList = {11};
                bool border = x == 0 || y == 0 || x == kCells - 1 || y == kCells - 1;
                bool pocket = std::abs(x - kCells / 2) <= 1 && std::abs(y - kCells / 2) <= 1;
                bool middle = x == kCells / 2 && y == kCells / 2;
                if (middle) continue;
                if (border || (pocket && !middle) || unit(rng) < 0.125f)
                    cell.TileIdList.push_back(220);
                else
                    free.push_back({x, y});
            }
        auto show = [&](int tileId, GameGridPos cell) {
            const auto* info = dt->GetDataTable<DRTileInfo>()->GetDataRow(tileId);
            const auto* assets = dt->GetDataTable<DREntityAssets>()->GetDataRow(tileId);
            TileEntityInfo tile(info->CanWalk);
            tile.TileId = tileId;
            tile.MaxHp = info->MaxHp;
            tile.HoldGrid = {cell};
            int id = EntityExtension::GenerateSerialId();
            entities->ShowEntity(id, "RunTime." + info->LoginType, assets->AssetPath, assets->GroupName, 0,
                                 TileEntityData::CrateData("RunTime." + info->DataType, tile));
            return id;
        };
        const int building = Engine::LayerMask::NameToLayer("Building");
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y) {
                auto& cell = level.GridMap.At(x, y);
                if (fullField) {
                    for (int tileId : std::vector<int>(cell.TileIdList))
                        show(tileId, {x, y});
                } else if (cell.HasTile(220)) {
                    cell.SetCanWalk(false);
                    auto* wall = app->scene().CreateGameObject("Wall");
                    wall->SetLayer(building);
                    wall->SetTag("Building");
                    wall->transform()->SetPosition(UniversalExtension::GridPosToVector3({x, y}));
                    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({4, 4});
                }
            }
        Step();

        // The player in its pocket in the middle.
        GameGridPos middle{kCells / 2, kCells / 2};
        auto* go = app->scene().CreateGameObject("PlayerStandIn");
        go->SetLayer(Engine::LayerMask::NameToLayer("Player"));
        go->SetTag("Player");
        go->transform()->SetPosition(UniversalExtension::GridPosToVector3(middle));
        go->AddComponent<Engine::Rigidbody2D>()->SetFreezeRotation(true);
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.2f);
        player = go->AddComponent<PlayerStandIn>();

        // Thirty guards, kinds A to G in turn, on free cells spread over the field.
        std::shuffle(free.begin(), free.end(), rng);
        std::vector<int> ids;
        for (int i = 0; i < kGuards; ++i)
            ids.push_back(show(400 + i % 7, free[static_cast<std::size_t>(i)]));
        Step(3);
        for (int id : ids)
            if (auto* e = entities->GetEntity<EnemyBase>(id)) {
                e->SetPlayer(player);
                guards.push_back(e);
            }
        GameEntry::Event()->Fire(nullptr, GameStartEventArgs::Create());
        Step(120); // into their patrols
        std::printf("%s: guards %zu, entities %zu\n", fullField ? "full field" : "walls only", guards.size(),
                    entities->EntityCount());
    }
    ~World() {
        app->NotifyQuit();
        app.reset();
        // The level's style holds sprites, which must go before the sprite cache does.
        GameData::transientData().Clear();
    }
};

// One world at a time (the game's registries are process-wide); it goes before the statics it
// uses do.
std::unique_ptr<World>& Current() {
    static std::unique_ptr<World> world;
    return world;
}
World& TheWorld(bool full = false) {
    auto& w = Current();
    if (!w || w->fullField != full) {
        w.reset();
        w = std::make_unique<World>(full);
        static bool registered = false;
        if (!registered) std::atexit([] { Current().reset(); });
        registered = true;
    }
    return *w;
}

// Median of per-update times, in milliseconds, reported beside the mean.
template <class F> void Timed(benchmark::State& state, F update) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        update();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    }
}

void BM_EnemyUpdate(benchmark::State& state) {
    World& w = TheWorld();
    Timed(state, [&] { w.Step(); });
    std::size_t patrolling = 0;
    for (auto* e : w.guards)
        if (e->Fsm() && e->Fsm()->CurrentStateName().find("Patrol") != std::string::npos) ++patrolling;
    state.counters["patrolling"] = static_cast<double>(patrolling);
}
BENCHMARK(BM_EnemyUpdate)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BM_EnemyUpdateFullField(benchmark::State& state) {
    World& w = TheWorld(true);
    Timed(state, [&] { w.Step(); });
}
BENCHMARK(BM_EnemyUpdateFullField)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The pieces alone.
void BM_Cones(benchmark::State& state) {
    World& w = TheWorld();
    std::vector<FieldOfView_Sector*> cones;
    for (auto* e : w.guards)
        if (auto* c = e->ViewLight()) cones.push_back(c);
    Timed(state, [&] {
        for (auto* c : cones)
            c->Redraw();
    });
}
BENCHMARK(BM_Cones)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BM_SightFans(benchmark::State& state) {
    World& w = TheWorld();
    Timed(state, [&] {
        for (auto* e : w.guards)
            if (auto* f = e->Fov()) benchmark::DoNotOptimize(f->RayCheckPlayer(e->CheckLayer));
    });
}
BENCHMARK(BM_SightFans)->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_PhysicsStep(benchmark::State& state) {
    TheWorld();
    Timed(state, [&] { Engine::Physics2D::Simulate(0.02f); });
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_FrameworkUpdate(benchmark::State& state) {
    TheWorld();
    Timed(state, [&] { Framework::FrameworkEntry::Update(1.0f / 60.0f, 1.0f / 60.0f); });
}
BENCHMARK(BM_FrameworkUpdate)->Unit(benchmark::kMillisecond)->Iterations(1000);

} // namespace
