#pragma once
// The SDK's asynchronous steps on the engine's routines: start a routine that belongs to the
// SDK (it lives on a persistent scene object, so scene loads do not stop it), and await the next
// frame, a delay in game, unscaled or real time, or a condition, each ending early when its token
// is cancelled. After an await, check the token to tell a cancel from a finished wait:
//
//   Engine::Routine Refresh(CancellationToken token) {
//       co_await SDKTask::Delay(30, DelayType::UnscaledDeltaTime, token);
//       if (token.IsCancellationRequested()) co_return;
//       ...
//   }
//   SDKTask::Run(Refresh(cts.Token()));
//
// Main thread only.
#include <functional>
#include "Engine/Scene/Routine.h"
#include "GameSDK/SDK.Core/Async/CancellationToken.h"

namespace SDK::Core {

enum class DelayType {
    DeltaTime,          // game time: scaled by the game speed, stands still at speed 0
    UnscaledDeltaTime,  // frame time without the game speed
    Realtime            // real time, also while no frame runs
};

class SDKTask {
public:
    // Starts the routine now (it runs to its first wait) on the SDK's runner object.
    static Engine::Coroutine Run(Engine::Routine routine);
    // Stops every routine started by Run (tests).
    static void StopAll();

    static Engine::Routine NextFrame(CancellationToken token = {});
    static Engine::Routine Delay(float seconds, DelayType type = DelayType::DeltaTime, CancellationToken token = {});
    static Engine::Routine WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
};

} // namespace SDK::Core
