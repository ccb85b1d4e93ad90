/*
 * Keeps waiting timers in a heap ordered by TargetTime and fires the due ones from Update.
 * CreateTimerTask builds a timer and hands it to the manager; Update takes it out when due, runs
 * one callback and queues it again while Count lasts. TargetTime is the heap's key, so a waiting
 * timer's must change through ResetTimer, which calls Requeue.
 */
#include "QmTools/RunTime/Timer/QmTimer.h"

#include "Engine/Core/Time.h"
#include <stdexcept>

namespace QmTools::Timer {

namespace {
double Now() {
    return Engine::Time::realtimeSinceStartupAsDouble();
}
} // namespace

QmTimer::QmTimer(float interval, int count, std::vector<std::function<void()>> callbacks)
    : timeInterval(interval), CallBack(std::move(callbacks)), Count(count), _originalCount(count) {
    if (CallBack.empty()) throw std::invalid_argument("a timer needs at least one callback");
    TargetTime = Now() + timeInterval;
}

void QmTimer::ResetTimer() {
    TargetTime = Now() + timeInterval;
    // Without a manager no timer can be waiting, so none is created just for this.
    if (QmTimerManager::HasInstance()) QmTimerManager::i()->Requeue(this);
}

void QmTimer::SetOwner(const Engine::Object* owner) {
    // Tells a timer that never had an owner from one whose owner is gone; the expired token looks
    // the same in both.
    _hasOwner = owner != nullptr;
    _owner = owner ? owner->LifeToken() : std::weak_ptr<void>();
}

std::shared_ptr<QmTimer> QmTimerManager::CreateTimerTask(double seconds,
                                                         std::vector<std::function<void()>> callbacks,
                                                         const Engine::Object* owner) {
    return CreateTimerTask(seconds, 1, std::move(callbacks), owner);
}

std::shared_ptr<QmTimer> QmTimerManager::CreateTimerTask(double seconds, int count,
                                                         std::vector<std::function<void()>> callbacks,
                                                         const Engine::Object* owner) {
    auto timer =
        std::make_shared<QmTimer>(static_cast<float>(seconds), count < 1 ? 1 : count, std::move(callbacks));
    timer->SetOwner(owner);
    i()->AddTask(timer);
    return timer;
}

void QmTimerManager::AddTask(std::shared_ptr<QmTimer> timer) {
    timerQueue.Enqueue(std::move(timer));
}

// The timer's key has already changed and the erase shifts the later items, so the heap is built
// afresh from the others. A timer that is not waiting, such as one firing now, is left alone.
void QmTimerManager::Requeue(const QmTimer* timer) {
    auto& d = timerQueue.data;
    for (std::size_t k = 0; k < d.size(); ++k) {
        if (d[k].get() != timer) continue;
        // Holds the timer through the erase, as the queue may be its last owner.
        auto keep = d[k];
        d.erase(d.begin() + static_cast<std::ptrdiff_t>(k));
        Utility::PriorityQueue<std::shared_ptr<QmTimer>> rebuilt;
        for (auto& t : d)
            rebuilt.Enqueue(t);
        rebuilt.Enqueue(keep);
        timerQueue = std::move(rebuilt);
        return;
    }
}

void QmTimerManager::Update() {
    double now = Now();
    while (timerQueue.Count() > 0 && now >= timerQueue.Peek()->TargetTime)
        completedTimers.push_back(timerQueue.Dequeue());
    // Taken out first: a callback may create or stop timers without disturbing this frame's list.
    auto due = std::move(completedTimers);
    completedTimers.clear();
    for (auto& timer : due) {
        // A stopped timer stays queued until due and is dropped here, so one callback can still
        // stop another due in the same frame.
        if (timer->IsStop || timer->OwnerGone()) continue;
        int n = static_cast<int>(timer->CallBack.size());
        // With a count of 3 and two callbacks, Count runs 3, 2, 1 and the index 0, 1, 0. Adding n
        // keeps the index in range if Count was raised above the original.
        int index = ((timer->OriginalCount() - timer->Count) % n + n) % n;
        if (auto& cb = timer->CallBack[static_cast<std::size_t>(index)])
            Engine::Scene::Guard("timer callback", cb);
        timer->Count -= 1;
        if (timer->Count >= 1) {
            // Set after the callback, so it replaces the time of a ResetTimer made inside it. The
            // queue is already drained, so even a zero interval fires once per Update.
            timer->TargetTime = Now() + timer->timeInterval;
            timerQueue.Enqueue(timer);
        }
    }
}

} // namespace QmTools::Timer
