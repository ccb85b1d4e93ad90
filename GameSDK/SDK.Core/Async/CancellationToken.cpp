/*
 * Holds the state that a source shares with its tokens: a cancel flag and a deadline on the game
 * clock. Nothing runs when the deadline passes; each query compares it with the clock at that
 * moment.
 */
#include "GameSDK/SDK.Core/Async/CancellationToken.h"

#include "Engine/Core/Time.h"
#include <atomic>
#include <limits>

namespace SDK::Core {

struct CancellationToken::State {
    std::atomic<bool> cancelled{false};
    // Scaled game time at which the source cancels itself; infinity for none.
    std::atomic<double> deadline{std::numeric_limits<double>::infinity()};

    bool Cancelled() const {
        if (cancelled.load()) return true;
        const double d = deadline.load();
        // The infinity test comes first, so without a deadline the game clock is never read and
        // the query stays usable from other threads.
        return d != std::numeric_limits<double>::infinity() && Engine::Time::timeAsDouble() >= d;
    }
};

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->Cancelled();
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}

CancellationToken CancellationTokenSource::Token() const {
    return CancellationToken(_state);
}

void CancellationTokenSource::Cancel() {
    _state->cancelled.store(true);
}

void CancellationTokenSource::CancelAfterGameSeconds(double seconds) {
    // At game time 12, a call with 5 stores 17.
    _state->deadline.store(Engine::Time::timeAsDouble() + seconds);
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return _state->Cancelled();
}

} // namespace SDK::Core
