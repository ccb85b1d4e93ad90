#pragma once
// The SDK's asynchronous steps on the engine's routines: start a routine that belongs to the
// SDK (it lives on a persistent scene object, so scene loads do not stop it), optionally tied to
// the life of the object that started it, and await the next frame, a delay in game, unscaled or
// real time, or a condition, each ending early when its token is cancelled. The waits are child
// routines: the awaiting routine goes on in the frame the wait ends. After an await, check the
// token to tell a cancel from a finished wait:
//
//   Engine::Routine Refresh(CancellationToken token) {
//       auto wait = SDKTask::Delay(30, DelayType::UnscaledDeltaTime, token);
//       co_await std::move(wait);
//       if (token.IsCancellationRequested()) co_return;
//       ...
//   }
//   SDKTask::Run(Refresh(cts.Token()), _life);
//
// Await named routines and awaiters, as above: with g++ 12 a temporary awaiter that owns
// non-trivial captures (co_await Engine::WaitUntil([token] {...})) loses them too early.
//
// Main thread only.
#include "Engine/Scene/Routine.h"
#include "GameSDK/SDK.Core/Async/CancellationToken.h"
#include <functional>
#include <memory>

namespace SDK::Core {

enum class DelayType {
    DeltaTime,         // game time: scaled by the game speed, stands still at speed 0
    UnscaledDeltaTime, // frame time without the game speed
    Realtime           // real time, also while no frame runs
};

class SDKTask {
public:
    // Starts the routine now (it runs to its first wait) on the SDK's runner object. Returns a
    // null handle when no scene runs.
    static Engine::Coroutine Run(Engine::Routine routine);
    // The same, and the routine also stops once `life` has expired (its owner is gone). Nothing
    // starts when it has already expired.
    static Engine::Coroutine Run(Engine::Routine routine, std::weak_ptr<void> life);
    // Stops every routine started by Run (tests).
    static void StopAll();

    static Engine::Routine NextFrame(CancellationToken token = {});
    static Engine::Routine Delay(double seconds, DelayType type = DelayType::DeltaTime,
                                 CancellationToken token = {});
    static Engine::Routine WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
};

} // namespace SDK::Core
