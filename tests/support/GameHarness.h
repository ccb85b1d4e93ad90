#pragma once
// The game harness: boots the whole game in-process, headless, with a temporary data dir, a
// seeded random source and a stepped clock, and drives it by taps and frames. End-to-end tests
// build on it; each test gets a fresh game and a fresh data dir.
#include "Engine/App/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "app/boot/Boot.h"
#include "support/EngineFixture.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace TestSupport {

class GameHarness : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dataDir = std::filesystem::temp_directory_path() /
                  ("qb_game_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        Boot();
    }
    void TearDown() override {
        Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Starts the game (again, on the same data dir: a second session of the same player).
    void Boot(std::uint32_t seed = 1234) {
        Engine::Time::Reset();
        Engine::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.hasSeed = true;
        o.dataDir = dataDir.string();
        app = std::make_unique<Engine::Application>(o);
        ASSERT_TRUE(app->Init());
        Engine::Input::Reset();
        Boot::Start(*app, {o.dataDir, startGameFlow});
    }
    void Shutdown() {
        if (!app) return;
        app->NotifyQuit();
        app.reset();
        Engine::PlayerPrefs::Close();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            app->Step(1.0 / 60.0);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    template <class F> bool StepUntil(F pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    // A tap at screen pixels (origin bottom left): down this frame, up the next.
    void Tap(float x, float y) {
        Engine::Input::InjectPointerDown({x, y});
        Step();
        Engine::Input::InjectPointerUp({x, y});
        Step();
    }
    // A real tap at the centre of a UI node found by name or path: it goes through hit-testing,
    // so a node covered by another form is not clicked. False when there is no such node.
    bool TapNode(const std::string& nameOrPath) {
        auto* go = app->scene().Find(nameOrPath);
        auto* rt = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rt) return false;
        Engine::Rect r = rt->screenRect();
        Tap(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    // A click sent straight to one node, as the game's own synthetic clicks are.
    bool ClickNode(const std::string& nameOrPath) {
        auto* go = app->scene().Find(nameOrPath);
        return go && Engine::ExecuteEvents::Execute(go, Engine::PointerEventType::Click);
    }
    bool Screenshot(const std::string& path) { return app->SaveScreenshot(path); }

    std::filesystem::path dataDir;
    // Tests of the whole game set it before SetUp boots; tests of single parts keep a quiet game
    // whose tables they load themselves.
    bool startGameFlow = false;
    std::unique_ptr<Engine::Application> app;
    LogCapture log;
};

} // namespace TestSupport
