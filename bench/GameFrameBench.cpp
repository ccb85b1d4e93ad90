// Frames of the real game at 720 × 1440, headless (update and software render), booted as the
// player boots it:
//   overlay: the launch ad's full-screen overlay over the first screen (target: median under
//            0.5 ms);
//   menu:    the first screen once the ad is closed;
//   level:   a frame of play on the largest level (twelfth, 15 × 18 cells, its guards and their
//            view cones), once the ad is closed and the level uncovered.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/App/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "app/boot/Boot.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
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

// In play: a game state of the running level, and no loading or fade form over it.
bool Playing() {
    using namespace RunTime;
    auto* p = GameEntry::Procedure();
    auto* loop = p ? p->GetProcedure<Procedure_InitGameMode>() : nullptr;
    auto* mode = loop ? loop->CurrentMode() : nullptr;
    std::string state = mode && mode->fsm ? mode->fsm->CurrentStateName() : std::string();
    if (state.find("GameState") == std::string::npos) return false;
    auto& ui = *GameEntry::UI();
    return !UIExtension::HasUIForm(ui, UIFormId::LoadingForm) &&
           !UIExtension::HasUIForm(ui, UIFormId::FadeForm) &&
           !ui.IsLoadingUIForm(AssetUtility::GetUIFormAsset("LoadingForm")) &&
           !ui.IsLoadingUIForm(AssetUtility::GetUIFormAsset("FadeForm"));
}

void BM_GameFrame(benchmark::State& state) {
    const bool overlay = state.range(0) == 0, level = state.range(0) == 2;
    state.SetLabel(overlay ? "overlay" : (level ? "level" : "menu"));
    Game game;
    if (!game.Boot()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    if (level) RunTime::GameData::persistentData().SetLevel(11);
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
    if (level && !game.StepUntil(Playing, 3000)) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (int i = 0; i < 3; ++i)
        game.app->Step(1.0 / 60.0);
    // QB_BENCH_SHOT=DIR keeps the warmed frame as DIR/overlay.png, menu.png or level.png, so that a
    // change to the drawing can be compared pixel for pixel.
    if (const char* dir = std::getenv("QB_BENCH_SHOT"))
        game.app->SaveScreenshot(std::string(dir) + "/" + (overlay ? "overlay" : (level ? "level" : "menu")) +
                                 ".png");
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
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
