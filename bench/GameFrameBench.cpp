// Frames of the real game at 720 × 1440, headless (update and software render), booted as the
// player boots it:
//   overlay: the launch ad's full-screen overlay over the first screen (target: median under
//            0.5 ms);
//   menu:    the first screen once the ad is closed.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/App/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "app/boot/Boot.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Bridge::Services::OverseasAdSdk;

struct Game {
    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Application> app;

    bool Boot() {
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dataDir = std::filesystem::temp_directory_path() / ("quietblade_bench_" + std::to_string(stamp));
        std::filesystem::create_directories(dataDir);
        Engine::Time::Reset();
        Engine::Random::InitState(1234);
        Engine::AppOptions o;
        o.headless = true;
        o.width = 720;
        o.height = 1440;
        o.dataDir = dataDir.string();
        app = std::make_unique<Engine::Application>(o);
        if (!app->Init()) return false;
        Engine::Input::Reset();
        Boot::Start(*app, {o.dataDir});
        return true;
    }
    template <class F> bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            app->Step(1.0 / 60.0);
        return done();
    }
    ~Game() {
        if (app) app->NotifyQuit();
        app.reset();
        Engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

void BM_GameFrame(benchmark::State& state) {
    const bool overlay = state.range(0) == 0;
    state.SetLabel(overlay ? "overlay" : "menu");
    Game game;
    if (!game.Boot()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    OverseasAdSdk& ads = OverseasAdSdk::Instance();
    bool shown = game.StepUntil([&] { return ads.OverlayShown(); }, 600);
    if (overlay && !shown) {
        state.SkipWithError("the launch ad did not show");
        return;
    }
    if (!overlay) {
        if (shown) ads.CloseShownAd();
        game.StepUntil([] { return false; }, 120);
    }
    for (int i = 0; i < 3; ++i)
        game.app->Step(1.0 / 60.0);
    for (auto _ : state) {
        game.app->Step(1.0 / 60.0);
        if (overlay && !ads.OverlayShown()) {
            state.SkipWithError("the overlay closed by itself");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_GameFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
