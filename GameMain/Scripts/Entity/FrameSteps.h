#pragma once
// The frame-stepped phase every animation of the field is made of, on scaled game time: step(t)
// runs once a frame with t = 0, then t grown by each frame's delta time, while t is below the
// duration; the phase ends on the first frame t is no longer below it, so the last value set may
// fall just short of the target. At game speed 0 the phase stands still.
//
// Steps capture plain values only (numbers, pointers to the routine owner's own objects, which
// live as long as the routine): g++ 12 destroys a lambda temporary inside a co_await expression
// twice, which is harmless for plain captures and breaks shared or weak references.
#include "Engine/Scene/Routine.h"
#include <functional>

namespace RunTime {

class FrameSteps {
public:
    static Engine::Routine Over(float duration, std::function<void(float t)> step);
    // clamp01(t / duration), 1 for a duration of 0 or less.
    static float Progress(float t, float duration);
};

} // namespace RunTime
