/*
 * Holds the clock's totals and moves them on one frame at a time; fixed time is left to the
 * physics step.
 */
#include "Engine/Core/Time.h"

namespace Engine {

double Time::_time = 0, Time::_unscaledTime = 0, Time::_realtime = 0, Time::_fixedTime = 0;
float Time::_deltaTime = 0, Time::_unscaledDeltaTime = 0, Time::_timeScale = 1;
std::int64_t Time::_frameCount = 0;

void Time::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    _realtime += realDelta;
    // With realDelta 2 and scale 0.5, real time gains 2, unscaled time 1/3 and game time 1/6.
    double d = realDelta > maximumDeltaTime() ? maximumDeltaTime() : realDelta;
    _unscaledDeltaTime = static_cast<float>(d);
    _unscaledTime += d;
    _deltaTime = static_cast<float>(d * _timeScale);
    // Adds the rounded float, so _time is the sum of the deltaTime values readers saw.
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _time = _unscaledTime = _realtime = _fixedTime = 0;
    _deltaTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _frameCount = 0;
}

} // namespace Engine
