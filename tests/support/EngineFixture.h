/*
 * Gives each test its own application and records the messages logged meanwhile. Googletest builds
 * the fixture, and with it the log sink, before SetUp creates the application, and TearDown
 * destroys the application while the sink is still registered, so messages from startup and
 * shutdown are captured too. Tests then advance frames by hand and query the log.
 */
#pragma once
// A headless application with a stepped clock, a fresh scene and a captured log, for engine-level
// tests. Step(n) runs n frames of 1/60 s.
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Scene.h"
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so the destructor must remove it before the captured lines go away.
        _handle = Engine::Debug::AddSink([this](Engine::LogType t, const std::string& m) {
            std::lock_guard lock(_mutex);
            lines.push_back({t, m});
        });
    }
    ~LogCapture() { Engine::Debug::RemoveSink(_handle); }
    bool Contains(const std::string& part, Engine::LogType type) const {
        std::lock_guard lock(_mutex);
        for (auto& l : lines)
            if (l.first == type && l.second.find(part) != std::string::npos) return true;
        return false;
    }
    bool ContainsError(const std::string& part) const { return Contains(part, Engine::LogType::Error); }
    bool ContainsWarning(const std::string& part) const { return Contains(part, Engine::LogType::Warning); }
    std::size_t ErrorCount() const {
        std::lock_guard lock(_mutex);
        std::size_t n = 0;
        for (auto& l : lines)
            n += l.first == Engine::LogType::Error;
        return n;
    }
    // Reading this directly takes no lock, unlike the queries above, so do it only while no other
    // thread is logging.
    std::vector<std::pair<Engine::LogType, std::string>> lines;

private:
    int _handle;
    mutable std::mutex _mutex; // messages may come from other threads
};

class EngineFixture : public ::testing::Test {
protected:
    // A derived fixture passes true to have SetUp also call Init; the application stays headless
    // either way.
    explicit EngineFixture(bool withWindow = false) : _withWindow(withWindow) {}
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Random::InitState(1234);
        Engine::AppOptions o;
        o.headless = true;
        o.width = 360;
        o.height = 720;
        app = std::make_unique<Engine::Application>(o);
        if (_withWindow) {
            ASSERT_TRUE(app->Init());
        }
    }
    void TearDown() override { app.reset(); }

    Engine::Scene& scene() { return app->scene(); }
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            app->Step(dt);
    }
    // Steps until the predicate holds or maxFrames pass; true when it held.
    template <class F> bool StepUntil(F pred, int maxFrames = 600) {
        // The predicate is tested before each frame and once after the last: with maxFrames 2 it
        // runs up to three times, and if it already holds no frame is stepped.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    std::unique_ptr<Engine::Application> app;
    LogCapture log;

private:
    bool _withWindow;
};

} // namespace TestSupport
