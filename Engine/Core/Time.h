#pragma once
// The one clock of the game. The main loop advances it once a frame by the real time that passed;
// the headless harness advances it by fixed steps instead. Everything reads time through here.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float deltaTime() { return _deltaTime; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(_realtime); }
    static double realtimeSinceStartupAsDouble() { return _realtime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static std::int64_t frameCount() { return _frameCount; }
    static float fixedDeltaTime() { return 0.02f; }
    static float fixedTime() { return static_cast<float>(_fixedTime); }

    // Frame boundary: starts frame n+1 after realDelta seconds of real time. Large stalls are
    // clamped to maximumDeltaTime so that game time does not jump.
    static void BeginFrame(double realDelta);
    // Real time that runs without a frame (a stalled main thread, a paused app).
    static void AddRealtime(double seconds) { _realtime += seconds; }
    static float maximumDeltaTime() { return 1.0f / 3.0f; }
    // Used by the physics step while it runs fixed steps.
    static void AdvanceFixedTime() { _fixedTime += fixedDeltaTime(); }
    static void Reset();

private:
    static double _time, _unscaledTime, _realtime, _fixedTime;
    static float _deltaTime, _unscaledDeltaTime, _timeScale;
    static std::int64_t _frameCount;
};

} // namespace Engine
