#include "Engine/Scene/Routine.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include <algorithm>
#include <exception>

namespace Engine {

namespace {
RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().state;
}

void Suspend(Routine::Handle h, RoutineWait wait, double until = 0) {
    RoutineState& s = StateOf(h);
    s.wait = wait;
    s.until = until;
    s.suspendFrame = Time::frameCount();
}
} // namespace

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    if (state) state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception in routine: unknown");
    }
    if (state) state->done = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // A routine that was never started is just dropped.
    if (_handle) _handle.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState& ps = StateOf(parent);
    return ps.scheduler->StartChild(child, parent);
}

bool Coroutine::IsRunning() const {
    return _state && !_state->done && !_state->stopped;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    return !target || target->done || target->stopped;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Child);
    StateOf(h).child = target;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::NextFrame);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::EndOfFrame);
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Scaled, Time::timeAsDouble() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Realtime, Time::realtimeSinceStartupAsDouble() + seconds);
}
void WaitForSecondsUnscaled::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Unscaled, static_cast<double>(Time::unscaledTime()) + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Predicate);
    StateOf(h).predicate = predicate;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _routines) {
        s->stopped = true;
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

Coroutine RoutineScheduler::Start(Routine routine, const void* owner, std::weak_ptr<void> ownerToken) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->scheduler = this;
    s->owner = owner;
    s->hasOwner = !ownerToken.expired();
    s->ownerToken = std::move(ownerToken);
    h.promise().state = s;
    _routines.push_back(s);
    Resume(s);
    return Coroutine(s);
}

bool RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    auto& ps = parent.promise().state;
    // A routine stopped while it runs goes no further than its next co_await: it stays suspended
    // here and is collected, and its child never starts.
    if (ps->stopped) {
        child.destroy();
        return true;
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = child;
    s->scheduler = this;
    s->owner = ps->owner;
    s->hasOwner = ps->hasOwner;
    s->ownerToken = ps->ownerToken;
    s->parent = ps;
    child.promise().state = s;
    _routines.push_back(s);
    Resume(s);
    // The child may have stopped its parent (stopped, deactivated or destroyed the owner); going on
    // would run the parent's code past its stop, on an owner that may be gone.
    if (ps->stopped) return true;
    if (s->done || s->stopped) return false; // finished at once: the parent goes straight on
    Suspend(parent, RoutineWait::Child);
    ps->child = s;
    return true;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (!s->handle || s->done || s->stopped) return;
    s->wait = RoutineWait::None;
    s->predicate = nullptr;
    s->child.reset();
    s->running = true;
    s->handle.resume(); // exceptions are caught by the promise
    s->running = false;
    if (s->done || s->stopped) {
        // Children end with their parent.
        for (auto& r : _routines)
            if (r->parent.lock() == s) StopState(r);
        // Whoever waits on this routine goes on at once, in the same frame, as if the routine's
        // body had been written inline.
        if (s->done) {
            for (auto& r : std::vector(_routines))
                if (r->wait == RoutineWait::Child && r->child == s && !r->running) Resume(r);
        }
        if (_ticking == 0) Collect();
    }
}

bool RoutineScheduler::Due(const RoutineState& s, bool endOfFrame) const {
    if (s.done || s.stopped || s.running) return false;
    if (endOfFrame) return s.wait == RoutineWait::EndOfFrame;
    if (Time::frameCount() <= s.suspendFrame) return false; // never twice in the frame it waited in
    switch (s.wait) {
    case RoutineWait::None:
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::EndOfFrame:
        return false;
    case RoutineWait::Scaled:
        return Time::timeAsDouble() >= s.until;
    case RoutineWait::Realtime:
        return Time::realtimeSinceStartupAsDouble() >= s.until;
    case RoutineWait::Unscaled:
        return Time::unscaledTime() >= s.until;
    case RoutineWait::Predicate:
        return false; // evaluated by Tick, inside the exception boundary
    case RoutineWait::Child:
        return !s.child || s.child->done || s.child->stopped;
    }
    return false;
}

void RoutineScheduler::Tick() {
    ++_ticking;
    std::size_t n = _routines.size(); // routines started during the tick wait for the next one
    for (std::size_t i = 0; i < n && i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->hasOwner && s->ownerToken.expired()) StopState(s);
        bool due = Due(*s, false);
        if (!due && s->wait == RoutineWait::Predicate && !s->done && !s->stopped && !s->running &&
            Time::frameCount() > s->suspendFrame) {
            try {
                due = s->predicate && s->predicate();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Exception in routine wait: ") + e.what());
                StopState(s);
            }
        }
        if (due) Resume(s);
    }
    --_ticking;
    Collect();
}

void RoutineScheduler::TickEndOfFrame() {
    ++_ticking;
    std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n && i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->hasOwner && s->ownerToken.expired()) StopState(s);
        if (Due(*s, true)) Resume(s);
    }
    --_ticking;
    Collect();
}

void RoutineScheduler::StopState(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || s->done) return;
    s->stopped = true;
    for (auto& r : _routines)
        if (r->parent.lock() == s) StopState(r);
}

void RoutineScheduler::Stop(const Coroutine& c) {
    if (!c.State()) return;
    StopState(c.State());
    if (_ticking == 0) Collect();
}

void RoutineScheduler::StopAllOwnedBy(const void* owner) {
    for (auto& s : std::vector(_routines))
        if (s->owner == owner) StopState(s);
    if (_ticking == 0) Collect();
}

void RoutineScheduler::StopAll() {
    for (auto& s : std::vector(_routines))
        StopState(s);
    if (_ticking == 0) Collect();
}

void RoutineScheduler::Collect() {
    // Frames are destroyed only when not on the stack; a routine stopped while it runs is
    // destroyed once it suspends.
    std::vector<std::shared_ptr<RoutineState>> dead;
    auto it = std::remove_if(_routines.begin(), _routines.end(), [&](const std::shared_ptr<RoutineState>& s) {
        if ((s->done || s->stopped) && !s->running) {
            dead.push_back(s);
            return true;
        }
        return false;
    });
    _routines.erase(it, _routines.end());
    for (auto& s : dead) {
        if (s->handle) {
            auto h = s->handle;
            s->handle = {};
            h.destroy();
        }
    }
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t n = 0;
    for (auto& s : _routines)
        if (!s->done && !s->stopped) ++n;
    return n;
}

} // namespace Engine
