#pragma once
// The game harness: boots the whole game in-process, headless, with a temporary data dir, a
// seeded random source and a stepped clock, and drives it by taps and frames. End-to-end tests
// build on it; each test gets a fresh game and a fresh data dir. The game itself is run by the
// tools' game driver (tools/driver/GameDriver.h), so tests and tools play the same game.
#include "Engine/App/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "app/boot/Boot.h"
#include "support/EngineFixture.h"
#include "tools/driver/GameDriver.h"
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
        Tools::GameDriver::Options o;
        o.dataDir = dataDir.string();
        o.seed = seed;
        o.startGameFlow = startGameFlow;
        ASSERT_TRUE(driver.Boot(o));
    }
    void Shutdown() { driver.Shutdown(); }

    void Step(int frames = 1) { driver.Step(frames); }
    void StepSeconds(double seconds) { driver.StepSeconds(seconds); }
    template <class F> bool StepUntil(F pred, int maxFrames = 1200) {
        return driver.StepUntil(pred, maxFrames);
    }

    // A tap at screen pixels (origin bottom left): down this frame, up the next.
    void Tap(float x, float y) { driver.Tap(x, y); }
    // A real tap at the centre of a UI node found by name or path: it goes through hit-testing,
    // so a node covered by another form is not clicked. False when there is no such node.
    bool TapNode(const std::string& nameOrPath) { return driver.TapNode(nameOrPath); }
    // A click sent straight to one node, as the game's own synthetic clicks are.
    bool ClickNode(const std::string& nameOrPath) { return driver.ClickNode(nameOrPath); }
    bool Screenshot(const std::string& path) { return driver.Screenshot(path); }

    Tools::GameDriver driver;
    std::filesystem::path dataDir;
    // Tests of the whole game set it before SetUp boots; tests of single parts keep a quiet game
    // whose tables they load themselves.
    bool startGameFlow = false;
    std::unique_ptr<Engine::Application>& app = driver.AppSlot();
    LogCapture log;
};

} // namespace TestSupport
