/*
 * Runs posted work on two worker threads and releases delayed work in step with the engine's
 * frames. Post puts work on a thread's queue, and its loop runs one item at a time outside the
 * lock. PostDelayed only stores work in a shared list; Tick gives it a due time, moves what is due
 * to its thread and waits for the threads to go idle. Without Tick, delayed work never runs.
 */
#include "Bridge/Java/JavaThreads.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Bridge {

struct JavaThread::State {
    std::string name;
    mutable std::mutex mutex;
    mutable std::condition_variable wake, idle;
    std::deque<std::function<void()>> queue;
    // True while an item runs. The item has already left the queue, so an empty queue alone
    // doesn't mean idle.
    bool busy = false;
    bool stop = false;
    std::thread thread;
};

JavaThread::JavaThread(std::string name) : _state(std::make_unique<State>()) {
    _state->name = std::move(name);
    State* s = _state.get();
    s->thread = std::thread([s] {
        std::unique_lock lock(s->mutex);
        for (;;) {
            // Stop alone doesn't end the loop: items still queued are run first, and the thread
            // exits once the queue is empty.
            s->wake.wait(lock, [s] { return s->stop || !s->queue.empty(); });
            if (s->queue.empty()) return; // stopping and drained
            auto work = std::move(s->queue.front());
            s->queue.pop_front();
            s->busy = true;
            // Work runs unlocked so that it can post to this same thread and others can keep
            // queueing.
            lock.unlock();
            try {
                work();
            } catch (const std::exception& e) {
                Engine::Debug::LogError("Java thread " + s->name + ": " + e.what());
            } catch (...) {
                Engine::Debug::LogError("Java thread " + s->name + ": unknown exception");
            }
            lock.lock();
            s->busy = false;
            if (s->queue.empty()) s->idle.notify_all();
        }
    });
}

// Blocks until all queued work has run, since the loop drains before it exits.
JavaThread::~JavaThread() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stop = true;
    }
    _state->wake.notify_all();
    if (_state->thread.joinable()) _state->thread.join();
}

const std::string& JavaThread::name() const {
    return _state->name;
}

void JavaThread::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(_state->mutex);
        _state->queue.push_back(std::move(work));
    }
    _state->wake.notify_one();
}

bool JavaThread::IsCurrent() const {
    return std::this_thread::get_id() == _state->thread.get_id();
}

bool JavaThread::WaitIdle(double maxSeconds) const {
    if (IsCurrent()) return false; // waiting on itself would never end
    std::unique_lock lock(_state->mutex);
    return _state->idle.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                 [this] { return _state->queue.empty() && !_state->busy; });
}

namespace {
struct Delayed {
    // Not owned: the thread must outlive the wait.
    JavaThread* thread;
    double delay;
    double due; // set by the first Tick that sees it; < 0 until then
    std::function<void()> work;
};
struct DelayedState {
    std::mutex mutex;
    std::vector<Delayed> items;
};
DelayedState& Pending() {
    static DelayedState s;
    return s;
}
std::atomic<double> gTickWait{JavaThreads::kDefaultTickWait};
} // namespace

JavaThread& JavaThreads::Ui() {
    static JavaThread t("android-ui");
    return t;
}

JavaThread& JavaThreads::Background() {
    static JavaThread t("java-background");
    return t;
}

// Negative delays count as 0 and are released by the next Tick. Work may be posted from any
// thread, as the list has its own lock.
void JavaThreads::PostDelayed(JavaThread& thread, double seconds, std::function<void()> work) {
    if (!work) return;
    auto& p = Pending();
    std::lock_guard lock(p.mutex);
    // The due time is fixed on the main thread (Tick), which owns the engine's clock.
    p.items.push_back({&thread, seconds < 0 ? 0 : seconds, -1.0, std::move(work)});
}

void JavaThreads::Tick() {
    // Read once, so both waits in this Tick use the same limit. A timeout is reported only when
    // the limit was raised above the default; otherwise the frame just goes on.
    const double limit = gTickWait.load();
    auto wait = [limit] {
        if (!WaitIdle(limit) && limit > JavaThreads::kDefaultTickWait)
            Engine::Debug::LogWarning("Java threads still busy after " + std::to_string(limit) + " s");
    };
    // What the last frame posted finishes first: delayed work it posts counts from this frame
    // whether its thread ran at once or only now, so a replay falls due on the same frames
    // however the threads were scheduled.
    wait();
    // One reading serves both steps below. With now at 10.0, a new 0.5 s delay is due at 10.5 and
    // waits for the first Tick at or past that time; a delay of 0 is due at 10.0 and leaves in
    // this Tick.
    double now = Engine::Time::realtimeSinceStartupAsDouble();
    std::vector<Delayed> due;
    {
        auto& p = Pending();
        std::lock_guard lock(p.mutex);
        for (auto& d : p.items)
            if (d.due < 0) d.due = now + d.delay;
        for (auto it = p.items.begin(); it != p.items.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = p.items.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Posted after the list is unlocked, in the order the items were added, not by due time: if
    // both are due, a 0.2 s item added after a 0.3 s one still runs second on the same thread.
    for (auto& d : due)
        d.thread->Post(std::move(d.work));
    wait();
}

// Zero or a negative value restores the default of 0.25 s.
void JavaThreads::SetTickWaitLimit(double seconds) {
    gTickWait.store(seconds > 0 ? seconds : kDefaultTickWait);
}

// The time limit is shared by all the waits, not granted to each. Called from one of the two
// threads it returns false, because a thread can't wait for itself.
bool JavaThreads::WaitIdle(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    auto end = Clock::now() + std::chrono::duration<double>(maxSeconds);
    // Work on one thread may post to the other, so wait until both are idle together.
    for (int round = 0; round < 8; ++round) {
        auto left = std::chrono::duration<double>(end - Clock::now()).count();
        if (left <= 0) return false;
        bool a = Ui().WaitIdle(left);
        left = std::chrono::duration<double>(end - Clock::now()).count();
        bool b = left > 0 && Background().WaitIdle(left);
        // Background work may have posted to the UI thread after its wait ended, so that thread is
        // checked again without waiting. If it is busy, another round starts, up to eight.
        if (a && b && Ui().WaitIdle(0)) return true;
    }
    return false;
}

// Clears the list first, so the wait covers only work already handed to the threads.
void JavaThreads::Reset() {
    {
        auto& p = Pending();
        std::lock_guard lock(p.mutex);
        p.items.clear();
    }
    WaitIdle();
}

std::size_t JavaThreads::PendingDelayed() {
    auto& p = Pending();
    std::lock_guard lock(p.mutex);
    return p.items.size();
}

} // namespace Bridge
