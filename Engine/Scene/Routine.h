#pragma once
// Frame-stepped routines on C++20 coroutines.
//
//   Routine Blink(SpriteRenderer* r) {
//       for (int i = 0; i < 3; ++i) { r->SetEnabled(!r->enabled()); co_await WaitForSeconds(0.1f); }
//   }
//   Coroutine c = StartCoroutine(Blink(renderer));
//
// A routine starts synchronously and runs to its first suspension. Waits: NextFrame (resumes in a
// later frame's routine phase), WaitForEndOfFrame (after this frame's render), WaitForSeconds
// (scaled time), WaitForSecondsRealtime, WaitForSecondsUnscaled, WaitUntil / WaitWhile (checked
// once a frame), another Coroutine (until it ends) and `co_await SomeRoutine()` (runs it inline as
// a child that stops with its parent). A routine belongs to an owner (a Behaviour) and stops with
// it; a throw ends only that routine and is logged.
//
// With g++ 12, build no lambda with non-trivial captures (shared_ptr, weak_ptr, std::string, ...)
// in a statement that holds a co_await: the compiler destroys that temporary twice. Name it first:
//
//   Routine fade = Tween(0.5f, [sprite = weakSprite](float t) { ... });
//   co_await std::move(fade);
//   WaitUntil gone([door = weakDoor] { return door.expired(); });
//   co_await gone;
//
// Plain captures (numbers, raw pointers, references) are harmless inline.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child of the awaiting one, under the same owner.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

// Handle of a started routine, for StopCoroutine and for waiting on it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(_state); }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<RoutineState> _state;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Scaled, Realtime, Unscaled, Predicate, Child };

struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    std::weak_ptr<void> ownerToken;
    bool hasOwner = false;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate; // resume when it returns true
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent; // inline children stop with their parent
    std::int64_t suspendFrame = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSeconds : WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsUnscaled : WaitBase {
    float seconds;
    explicit WaitForSecondsUnscaled(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil([p = std::move(p)] { return !p(); }) {}
};

// Runs the routines of one scene. Owned by the Scene; the main loop calls Tick after Update and
// TickEndOfFrame after rendering.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // owner may be null for routines that belong to no object; ownerToken makes the routine stop
    // when the owner dies.
    Coroutine Start(Routine routine, const void* owner, std::weak_ptr<void> ownerToken);
    void Stop(const Coroutine& c);
    void StopAllOwnedBy(const void* owner);
    void StopAll();
    void Tick();
    void TickEndOfFrame();
    std::size_t ActiveCount() const;

    // Internal: starts a child under the parent's owner; true when it is still running.
    bool StartChild(Routine::Handle child, Routine::Handle parent);

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void StopState(const std::shared_ptr<RoutineState>& s);
    void Collect();
    bool Due(const RoutineState& s, bool endOfFrame) const;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    int _ticking = 0;
};

} // namespace Engine
