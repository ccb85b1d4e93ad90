#pragma once
// Cancellable waits for the ad code, on the engine's frame-stepped routines. A source is shared
// by whoever may cancel it; a routine that waits with its token wakes at once (in the frame's
// routine step) when it is cancelled and then sees the cancellation, so it can log and end the
// way the ad code wants. A source can also cancel itself after some seconds of scaled game time
// (the launch app-open time-out).
//
//   auto cts = std::make_shared<CancellationTokenSource>();
//   auto wait = AdsTasks::Delay(3, AdsClock::Realtime, cts->Token());
//   co_await wait; // named: a temporary awaiter owning captures is unsafe with g++ 12
//   if (cts->IsCancellationRequested()) co_return;
#include <memory>
#include <string>
#include "Engine/Scene/Routine.h"

namespace SDK::ZAds {

class CancellationTokenSource;

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const;
    // The text a cancelled wait reports in logs.
    static constexpr const char* kCanceledText = "A task was canceled.";

private:
    friend class CancellationTokenSource;
    struct State;
    explicit CancellationToken(std::shared_ptr<const State> s) : _state(std::move(s)) {}
    std::shared_ptr<const State> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that cancels itself once `seconds` of scaled game time have passed from now.
    static std::shared_ptr<CancellationTokenSource> CancelAfterGameSeconds(double seconds);

    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const;

private:
    std::shared_ptr<CancellationToken::State> _state;
};

enum class AdsClock {
    Scaled,   // game time: stands still at game speed 0
    Unscaled, // frame time without the game speed
    Realtime  // wall-clock time of the run, also across pauses of frame time
};

class AdsTasks {
public:
    // Awaiters, used in place (a child routine would cost a frame to hand back):
    //   auto wait = AdsTasks::Delay(3, AdsClock::Realtime, token);
    //   co_await wait;
    // One frame; a cancelled token ends the wait at once.
    static Engine::WaitUntil NextFrame(CancellationToken token);
    // `seconds` on the clock, or until the token is cancelled.
    static Engine::WaitUntil Delay(double seconds, AdsClock clock, CancellationToken token);
    // Starts a routine on the active scene's scheduler, owned by `life`: it stops when the owner
    // of that token is gone. Returns a null handle when no scene runs.
    static Engine::Coroutine Start(Engine::Routine routine, const std::shared_ptr<char>& life);
};

} // namespace SDK::ZAds
