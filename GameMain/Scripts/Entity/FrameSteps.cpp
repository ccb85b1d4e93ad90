/*
 * Spreads an animation over frames with a coroutine loop, and turns elapsed time into a fraction
 * from 0 to 1.
 */
#include "GameMain/Scripts/Entity/FrameSteps.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"

namespace RunTime {

Engine::Routine FrameSteps::Over(float duration, std::function<void(float t)> step) {
    // With a duration of 0.25 and frames of 0.1, step gets 0, 0.1 and 0.2.
    for (float t = 0; t < duration;) {
        step(t);
        t += Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }
}

float FrameSteps::Progress(float t, float duration) {
    return duration > 0 ? Engine::Mathf::Clamp01(t / duration) : 1.0f;
}

} // namespace RunTime
