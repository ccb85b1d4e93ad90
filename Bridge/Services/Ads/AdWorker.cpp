/*
 * Runs posted callables one at a time on a private thread, picking the earliest due item each
 * time. Post, Clear and WaitIdle share the item list with Run under one mutex, which Run releases
 * while a callable executes so that the callable may post more work. _wake tells the worker that
 * work was added or a stop was asked for, and _idle tells waiters that nothing is due.
 */
#include "Bridge/Services/Ads/AdWorker.h"

#include <algorithm>
#include <exception>
#include "Engine/Core/Debug.h"

namespace Bridge {

AdWorker::AdWorker() : _thread([this] { Run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        // Waiting items are dropped; join still waits for a callable already running.
        _items.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void AdWorker::Post(double delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    auto due = Clock::now();
    if (delaySeconds > 0)
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(_mutex);
        _items.push_back(Item{due, _nextSeq++, std::move(fn)});
    }
    _wake.notify_all();
}

bool AdWorker::AnyDueLocked(Clock::time_point now) const {
    return std::any_of(_items.begin(), _items.end(), [&](const Item& i) { return i.due <= now; });
}

bool AdWorker::WaitIdle(double timeoutSeconds) {
    if (OnWorkerThread()) return false; // would wait for itself
    std::unique_lock lock(_mutex);
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    // _busy covers an item already taken off the list but still running.
    return _idle.wait_until(lock, until, [&] { return !_busy && !AnyDueLocked(Clock::now()); });
}

void AdWorker::Clear() {
    std::lock_guard lock(_mutex);
    _items.clear();
}

bool AdWorker::OnWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }

void AdWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (_stop) return;
        if (_items.empty()) {
            _idle.notify_all();
            _wake.wait(lock);
            continue;
        }
        // Chosen afresh after each wake, so a new item due in 1 s overtakes one due in 5 s.
        auto next = std::min_element(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next->due > Clock::now()) {
            _idle.notify_all();
            _wake.wait_until(lock, next->due);
            continue;
        }
        // Moved out first because erase destroys the item.
        auto fn = std::move(next->fn);
        _items.erase(next);
        _busy = true;
        lock.unlock();
        // An exception that left the thread function would end the process through std::terminate.
        try {
            fn();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Ad SDK worker: ") + e.what());
        } catch (...) {
            Engine::Debug::LogError("Ad SDK worker: unknown exception");
        }
        lock.lock();
        _busy = false;
    }
}

} // namespace Bridge
