// One headless frame at 720 × 1440 (update and software render) with 500 sprites, 50 world texts
// and 20 filled view cones rebuilt every frame, as the enemies' cones are. Target: median under
// 16.7 ms. Two scenes:
//   level:  a level view 8 cells (32 units) wide: 180 opaque 4-unit tiles covering the screen,
//           320 small sprites (characters' parts, pickups; 0.6 to 1.2 units), a third of them
//           turned and a tenth turning every frame.
//   stress: 500 sprites of 1.6 to 3.2 units scattered over a closer view (about 4.5 screens of
//           blended overdraw), a third turned, a tenth turning.
#include "Engine/App/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/Scene.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

using namespace Engine;

namespace {

const char* kSvgs[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="2" y="2" width="60" height="60" rx="6" fill="#607080" stroke="#304050" stroke-width="3"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48"><circle cx="24" cy="24" r="21" fill="#d04040"/><circle cx="30" cy="18" r="6" fill="#ffffff"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect x="0" y="10" width="40" height="12" fill="#f0c020"/><polygon points="40,0 64,16 40,32" fill="#f08020"/></svg>)",
};
const char* kTile =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#5a6470"/><rect x="4" y="4" width="120" height="120" fill="#66707c"/></svg>)";

// Turns its object a little every frame.
class Spin : public Behaviour {
public:
    void Update() override { transform()->Rotate({0, 0, 90 * Time::deltaTime()}); }
};

// Rebuilds its cone every frame, as a view cone made from ray hits does.
class Cone : public Behaviour {
public:
    GeometryRenderer* geo = nullptr;
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        std::vector<Vector2> rim;
        for (int i = 0; i <= 30; ++i) {
            float a = (-30 + 2.0f * i) * Mathf::Deg2Rad;
            float r = 5.0f + 0.5f * Mathf::Sin(phase * 3 + i * 0.4f);
            rim.push_back({r * Mathf::Cos(a), r * Mathf::Sin(a)});
        }
        geo->SetMesh(GeometryMesh::Fan({0, 0}, rim, Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0.05f)));
    }
};

struct World {
    std::unique_ptr<Application> app;
};

std::unique_ptr<Application> MakeWorld(bool level) {
    Time::Reset();
    AppOptions o;
    o.headless = true;
    o.width = 720;
    o.height = 1440;
    auto app = std::make_unique<Application>(o);
    if (!app->Init()) return nullptr;
    RenderPass::Install(*app);
    Scene& scene = app->scene();
    auto* camObj = scene.CreateGameObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(40);
    // level: 64 units of the plane in view, 32 wide; stress: about 36 by 18.
    cam->SetDistance(level ? 32.0f / std::tan(20.0f * Mathf::Deg2Rad) : 50.0f);
    float hh = cam->VisibleHalfHeight(), hw = hh * cam->aspect();
    int tiles = 0;
    if (level) {
        auto tile = Sprite::FromBytes("tile.svg", kTile);
        for (float y = -hh; y < hh + 4 && tiles < 180; y += 4)
            for (float x = -hw; x < hw + 4 && tiles < 180; x += 4, ++tiles) {
                auto* go = scene.CreateGameObject("tile");
                go->transform()->SetPosition({x + 2, y + 2, 0});
                go->AddComponent<SpriteRenderer>()->SetSprite(tile);
            }
        // What the floor does not take goes to wall faces over it.
        for (; tiles < 180; ++tiles) {
            auto* go = scene.CreateGameObject("wall");
            go->transform()->SetPosition({-hw + 2 + 4 * (tiles % 8), -hh + 2 + 4 * (tiles % 16), 0});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite(tile);
            sr->SetSortingOrder(1);
        }
    }

    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* s : kSvgs)
        sprites.push_back(Sprite::FromBytes("bench.svg", s));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(-hw, hw), uy(-hh, hh), u01(0, 1);
    for (int i = tiles; i < 500; ++i) {
        auto* go = scene.CreateGameObject("sprite");
        go->transform()->SetPosition({ux(rng), uy(rng), 0});
        float scale = level ? 0.3f + 0.3f * u01(rng) : 0.8f + 0.8f * u01(rng);
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
        sr->SetSortingOrder(2 + i % 5);
        if (i % 7 == 0) sr->SetColor(Color(1, 1, 1, 0.7f));
        if (i % 3 == 0) go->transform()->SetEulerAngles({0, 0, 360 * u01(rng)});
        if (i % 10 == 0) go->AddComponent<Spin>();
    }
    for (int i = 0; i < 50; ++i) {
        auto* go = scene.CreateGameObject("text");
        go->transform()->SetPosition({ux(rng), uy(rng), 0});
        auto* t = go->AddComponent<TextMesh>();
        std::string label = std::to_string(10 * (i % 9 + 1));
        t->SetText(std::string("+").append(label));
        t->SetSize(1.0f);
        t->SetSortingOrder(10);
    }
    for (int i = 0; i < 20; ++i) {
        auto* go = scene.CreateGameObject("cone");
        go->transform()->SetPosition({ux(rng), uy(rng), 0});
        go->transform()->SetEulerAngles({0, 0, 360 * u01(rng)});
        auto* geo = go->AddComponent<GeometryRenderer>();
        geo->SetColor(Color(1, 0.3f, 0.3f, 1));
        geo->SetSortingOrder(1);
        go->AddComponent<Cone>()->geo = geo;
    }
    return app;
}

void BM_HeadlessFrame(benchmark::State& state) {
    auto app = MakeWorld(state.range(0) == 0);
    state.SetLabel(state.range(0) == 0 ? "level" : "stress");
    if (!app) {
        state.SkipWithError("no headless renderer");
        return;
    }
    // Warm the texture caches as a running game has them.
    for (int i = 0; i < 3; ++i)
        app->Step(1.0 / 60.0);
    // QB_BENCH_SHOT=DIR keeps the warmed frame (the same every run) as DIR/level.png or
    // DIR/stress.png, so that a change to the drawing can be compared pixel for pixel.
    if (const char* dir = std::getenv("QB_BENCH_SHOT"))
        app->SaveScreenshot(std::string(dir) + (state.range(0) == 0 ? "/level.png" : "/stress.png"));
    for (auto _ : state)
        app->Step(1.0 / 60.0);
}

} // namespace

BENCHMARK(BM_HeadlessFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
