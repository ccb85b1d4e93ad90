/*
 * Implements cancellation as a small shared state that frame-stepped waits poll. A source and its
 * tokens point to the same state, so a Cancel or a passed deadline is seen when a wait's condition
 * is next checked. A cancelled wait ends like a finished one; the caller tells the two apart by
 * asking its token.
 */
#include "GameSDK/SDK.Ads/AdsTasks.h"

#include <atomic>
#include "Engine/Core/Time.h"
#include "Engine/Scene/Scene.h"

namespace SDK::ZAds {

struct CancellationToken::State {
    std::atomic<bool> cancelled{false};
    bool hasDeadline = false;
    double deadline = 0; // scaled game time
    // The deadline is compared on each query and sets no flag: a source made at game time 10 with
    // 5 seconds reads as cancelled from 15 on.
    bool Cancelled() const {
        return cancelled.load() || (hasDeadline && Engine::Time::timeAsDouble() >= deadline);
    }
};

// A default-made token has no state and is never cancelled.
bool CancellationToken::IsCancellationRequested() const { return _state && _state->Cancelled(); }

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}

std::shared_ptr<CancellationTokenSource> CancellationTokenSource::CancelAfterGameSeconds(double seconds) {
    auto cts = std::make_shared<CancellationTokenSource>();
    cts->_state->hasDeadline = true;
    cts->_state->deadline = Engine::Time::timeAsDouble() + seconds;
    return cts;
}

void CancellationTokenSource::Cancel() { _state->cancelled = true; }
bool CancellationTokenSource::IsCancellationRequested() const { return _state->Cancelled(); }
CancellationToken CancellationTokenSource::Token() const { return CancellationToken(_state); }

Engine::WaitUntil AdsTasks::NextFrame(CancellationToken token) {
    auto frame = Engine::Time::frameCount();
    return Engine::WaitUntil([token, frame] {
        return token.IsCancellationRequested() || Engine::Time::frameCount() > frame;
    });
}

Engine::WaitUntil AdsTasks::Delay(double seconds, AdsClock clock, CancellationToken token) {
    auto now = [clock] {
        switch (clock) {
        case AdsClock::Scaled: return Engine::Time::timeAsDouble();
        case AdsClock::Unscaled: return static_cast<double>(Engine::Time::unscaledTime());
        case AdsClock::Realtime: return Engine::Time::realtimeSinceStartupAsDouble();
        }
        return 0.0;
    };
    // The end is fixed when Delay is called, not when the result is awaited.
    double until = now() + seconds;
    return Engine::WaitUntil([token, until, now] { return token.IsCancellationRequested() || now() >= until; });
}

Engine::Coroutine AdsTasks::Start(Engine::Routine routine, const std::shared_ptr<char>& life) {
    auto* scene = Engine::Scene::Active();
    if (!scene) return {};
    return scene->Routines().Start(std::move(routine), life.get(), life);
}

} // namespace SDK::ZAds
