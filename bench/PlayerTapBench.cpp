// One tap of the player on the largest level: the touch is cast onto the floor (a ground box under
// each of the 64 × 64 cells), the cell is planned to with the eight-way A*, the path is smoothed
// (four line casts against the walls and the curves) and the walk starts (the old walk stopped,
// the path line drawn, the walk's first step taken). 30 % of the cells are walls with colliders,
// drawn with a fixed seed; the targets are reachable free cells on screen.
#include "Engine/App/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/PlayerTypes.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/Entity/EntityTypes.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <benchmark/benchmark.h>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace RunTime;
using Engine::Vector3;

namespace {

constexpr int kCells = 64;

struct TapWorld {
    std::unique_ptr<Engine::Application> app;
    Player* player = nullptr;
    std::vector<Vector3> taps; // screen points
    bool ok = false;
    std::string why = "the application did not start";

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            app->Step(1.0 / 60.0);
    }

    TapWorld() {
        Engine::Time::Reset();
        Engine::AppOptions o;
        o.headless = true;
        o.width = 720;
        o.height = 1440;
        app = std::make_unique<Engine::Application>(o);
        if (!app->Init()) return;
        Engine::Assets::Install(*app);
        Engine::Physics2D::Install(*app);
        Engine::RenderPass::Install(*app);
        Engine::GameObject* root = Framework::FrameworkEntry::Init(*app, {});
        root->AddComponent<PathRenderer>();
        DataTableExtension::RegisterDataRows();
        EntityTypes::RegisterFieldTypes();
        PlayerTypes::Register();
        CameraComponent::Install(root);
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
        RegisterStoredAssetLoaders();
        auto* dt = GameEntry::DataTable();
        DataTableExtension::LoadDataTable(*dt, "PlayerSkin",
                                          AssetUtility::GetDataTableAsset("PlayerSkin", false), {});
        auto loaded = [&] {
            return dt->GetDataTable<DRPlayerSkin>() && dt->GetDataTable<DRPlayerSkin>()->Count() > 0;
        };
        for (int i = 0; i < 30 && !loaded(); ++i)
            Step();
        why = "the PlayerSkin table did not load";
        if (!loaded()) return;
        GameEntry::Entity()->AddEntityGroup("Player");

        // The level: ground under every cell, walls on 30 % of the inner cells and the border.
        auto& level = GameData::transientData();
        level.GridMap = GameGrid(kCells, kCells);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0, 1);
        auto& scene = app->scene();
        const int ground = Engine::LayerMask::NameToLayer("Ground");
        const int building = Engine::LayerMask::NameToLayer("Building");
        const GameGridPos start{kCells / 2, kCells / 2};
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y) {
                auto& cell = level.GridMap.At(x, y);
                cell.gameGridPos = {x, y};
                const bool border = x == 0 || y == 0 || x == kCells - 1 || y == kCells - 1;
                // The door's column below the start stays free: spawn cell, door cell, start cell.
                const bool entrance = x == start.x && y >= start.y - 2 && y <= start.y;
                cell.canWalk = !(border || unit(rng) < 0.3f) || entrance;
                const Vector3 centre = UniversalExtension::GridPosToVector3({x, y});
                auto* floor = scene.CreateGameObject("Ground");
                floor->SetLayer(ground);
                floor->transform()->SetPosition(centre);
                floor->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 0.2f});
                if (!cell.canWalk) {
                    auto* wall = scene.CreateGameObject("Wall");
                    wall->SetLayer(building);
                    wall->transform()->SetPosition(centre);
                    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({4, 4});
                }
            }

        // The camera over the middle of the level, far enough out to see most of it.
        Engine::Camera* cam = Engine::Camera::main();
        cam->transform()->SetPosition({kCells * 2.0f, kCells * 2.0f, 0});
        cam->SetDistance(260);

        GameEntry::Entity()->AddEntityGroup("Tile");
        TileEntityInfo doorInfo(false);
        doorInfo.TileId = 601;
        doorInfo.MaxHp = -1;
        doorInfo.HoldGrid = {{start.x, start.y - 1}};
        const int doorId = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity<GameStartDoor>(
            doorId, "Assets/GameMain/Entities/Tile/GameStartDoor.prefab", "Tile", 0,
            TileEntityData::CrateData<TileEntityData>(doorInfo));
        Step();
        level.Door = GameEntry::Entity()->GetEntity<GameStartDoor>(doorId);

        const int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity<Player>(id, "Assets/GameMain/Entities/Player/Player.prefab", "Player",
                                                0, PlayerData::Crate());
        Step();
        player = GameEntry::Entity()->GetEntity<Player>(id);
        why = "the player was not shown";
        if (!player) return;
        // Let the entrance end and the body attach.
        for (int i = 0; i < 600 && !(player->IsEnterGame() && player->MoveSpeed > 0); ++i)
            Step();
        why = "the player did not walk in and get its body: entered " +
              std::to_string(player->IsEnterGame()) + " speed " + std::to_string(player->MoveSpeed);
        if (!(player->IsEnterGame() && player->MoveSpeed > 0)) return;
        player->StopMove();
        player->transform()->SetPosition(UniversalExtension::GridPosToVector3(start));
        Step();

        // Reachable free cells on screen, as screen points.
        std::vector<char> seen(kCells * kCells, 0);
        std::deque<GameGridPos> open{start};
        seen[start.x * kCells + start.y] = 1;
        Engine::Rect view = cam->VisibleWorldRect();
        while (!open.empty()) {
            GameGridPos c = open.front();
            open.pop_front();
            Vector3 w = UniversalExtension::GridPosToVector3(c);
            if (view.Contains(Engine::Vector2(w.x, w.y)) && !(c == start))
                taps.push_back(cam->WorldToScreenPoint(w));
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                GameGridPos n{c.x + dx, c.y + dy};
                if (!level.GridMap.Contains(n.x, n.y) || seen[n.x * kCells + n.y] ||
                    !level.GridMap.At(n.x, n.y).CanWalk())
                    continue;
                seen[n.x * kCells + n.y] = 1;
                open.push_back(n);
            }
        }
        std::shuffle(taps.begin(), taps.end(), rng);
        why = "no reachable cell on screen";
        ok = !taps.empty();
    }
};

TapWorld& World() {
    static TapWorld world;
    return world;
}

void BM_TapPlanWalkStart(benchmark::State& state) {
    TapWorld& w = World();
    if (!w.ok) {
        state.SkipWithError(w.why.c_str());
        return;
    }
    const Vector3 home = w.player->transform()->position();
    std::size_t i = 0, planned = 0;
    for (auto _ : state) {
        w.player->TouchScreen(w.taps[i++ % w.taps.size()]);
        planned += w.player->IsMoving();
        state.PauseTiming();
        // Back to the same cell, and a frame now and then so the queued events are delivered.
        w.player->StopMove();
        w.player->transform()->SetPosition(home);
        if (i % 256 == 0) w.Step();
        state.ResumeTiming();
    }
    state.counters["walks started %"] = 100.0 * planned / std::max<std::size_t>(i, 1);
}
BENCHMARK(BM_TapPlanWalkStart)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
