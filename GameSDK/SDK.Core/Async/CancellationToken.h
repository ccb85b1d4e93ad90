#pragma once
// Cancellation for the SDK's asynchronous steps. A source hands out tokens; Cancel is seen by
// every token of that source, from any thread. A source may also cancel itself once some seconds
// of game time have passed (a time-out that stands still while the game is paused); such a
// deadline is judged on the game clock, so tokens with one are read on the main thread. A default
// token is never cancelled. Copies of a source share its state.
//
//   CancellationTokenSource cts;
//   cts.CancelAfterGameSeconds(5);
//   co_await ...(cts.Token());
//   if (cts.IsCancellationRequested()) SDKDebug::LogWarning(CancellationToken::kCanceledText);
#include <memory>

namespace SDK::Core {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const;
    static CancellationToken None() { return {}; }
    // The text a cancelled step reports in logs.
    static constexpr const char* kCanceledText = "A task was canceled.";

    struct State;

private:
    explicit CancellationToken(std::shared_ptr<const State> state) : _state(std::move(state)) {}
    std::shared_ptr<const State> _state;
    friend class CancellationTokenSource;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationToken Token() const;
    void Cancel();
    // Cancels once `seconds` of scaled game time have passed from now (main thread). A later call
    // replaces the deadline; Cancel still cancels at once.
    void CancelAfterGameSeconds(double seconds);
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<CancellationToken::State> _state;
};

} // namespace SDK::Core
