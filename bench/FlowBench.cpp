// The game flow's two costs the player feels: start-up to the first frame that takes input, and
// one turn between levels (tear the old level down, build the largest level, first playable
// frame). Both run the real game headless on a stepped clock of 60 frames a second, so the wall
// time is the work the frames do; the counters split it into its stages (milliseconds) and count
// the frames, whose paced length the player waits on top.
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "app/boot/Boot.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace RunTime;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Engine::Application> app;
    int frames = 0;

    explicit Game(const std::string& name) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = std::filesystem::temp_directory_path() / ("qb_flowbench_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Game() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Start() {
        Engine::Time::Reset();
        Engine::AppOptions o;
        o.headless = true;
        o.seed = 7;
        o.hasSeed = true;
        o.dataDir = dir.string();
        app = std::make_unique<Engine::Application>(o);
        app->Init();
        Engine::Input::Reset();
        Boot::Start(*app, {o.dataDir});
    }
    void Stop() {
        if (!app) return;
        app->NotifyQuit();
        app.reset();
        Engine::PlayerPrefs::Close();
    }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            app->Step(1.0 / 60.0);
            ++frames;
        }
        return pred();
    }
    Procedure_InitGameMode* Loop() {
        auto* p = GameEntry::Procedure();
        return p ? p->GetProcedure<Procedure_InitGameMode>() : nullptr;
    }
    bool InLoop() {
        auto* p = GameEntry::Procedure();
        return p && dynamic_cast<Procedure_InitGameMode*>(p->CurrentProcedure());
    }
    std::string State() {
        auto* m = Loop() ? Loop()->CurrentMode() : nullptr;
        return m && m->fsm ? m->fsm->CurrentStateName() : std::string();
    }
    bool Playing() {
        return State().find("GameState") != std::string::npos || State().find("Click") != std::string::npos;
    }
    bool Covered() {
        auto& ui = *GameEntry::UI();
        return UIExtension::HasUIForm(ui, UIFormId::LoadingForm) ||
               UIExtension::HasUIForm(ui, UIFormId::FadeForm) ||
               ui.IsLoadingUIForm(AssetUtility::GetUIFormAsset("LoadingForm")) ||
               ui.IsLoadingUIForm(AssetUtility::GetUIFormAsset("FadeForm"));
    }
};

// Process start (the application, its window and the boot) to the first frame that takes the
// player's input: the tables and skins loaded, the first level built and the loading form gone.
void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    double boot = 0, tables = 0, build = 0, cover = 0;
    int frames = 0;
    for (auto _ : state) {
        Game g("start");
        auto t0 = Clock::now();
        g.Start();
        auto t1 = Clock::now();
        g.StepUntil([&] { return g.InLoop(); });
        auto t2 = Clock::now();
        g.StepUntil([&] { return g.Playing(); });
        auto t3 = Clock::now();
        g.StepUntil([&] { return !g.Covered(); });
        auto t4 = Clock::now();
        boot += Ms(t0, t1);
        tables += Ms(t1, t2);
        build += Ms(t2, t3);
        cover += Ms(t3, t4);
        frames += g.frames;
        state.PauseTiming();
        g.Stop();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["boot_ms"] = boot / n;
    state.counters["tables_skins_ms"] = tables / n;
    state.counters["level_build_ms"] = build / n;
    state.counters["uncover_ms"] = cover / n;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_StartToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One turn after a won level: the fade covers the screen, the old level is hidden, the largest
// level (12, 15 x 18 cells) is built, and the fade uncovers its first playable frame.
void BM_TurnToLargestLevel(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Game g("turn");
    g.Start();
    GameData::persistentData().SetLevel(11);
    g.StepUntil([&] { return g.Playing() && !g.Covered(); });
    double cover = 0, build = 0, uncover = 0;
    int frames = 0;
    for (auto _ : state) {
        GameData::persistentData().SetLevel(11);
        g.frames = 0;
        auto t0 = Clock::now();
        GameEntry::Event()->Fire(nullptr, GameSuccessEventArgs::Create());
        auto* before = g.Loop()->CurrentMode();
        g.StepUntil([&] { return g.Loop()->CurrentMode() != before; });
        auto t1 = Clock::now();
        g.StepUntil([&] { return g.Playing(); });
        auto t2 = Clock::now();
        g.StepUntil([&] { return !g.Covered(); });
        auto t3 = Clock::now();
        cover += Ms(t0, t1);
        build += Ms(t1, t2);
        uncover += Ms(t2, t3);
        frames += g.frames;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["fade_in_and_teardown_ms"] = cover / n;
    state.counters["level_build_ms"] = build / n;
    state.counters["fade_out_ms"] = uncover / n;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_TurnToLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
