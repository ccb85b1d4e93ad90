#pragma once
// Delayed and repeated callbacks on real time: they run at game speed 0 and while slowed. Firing k
// (from 0) runs callback k mod the number of callbacks; a repeated timer is queued again one
// interval after the firing that just ran, so lateness accumulates. A timer may be tied to an
// owner: once the owner is gone the timer is dropped without firing, so no callback runs on a
// closed form or a hidden entity. A callback that throws is logged and ends only that callback.
#include "Engine/Scene/Object.h"
#include "QmTools/RunTime/Utility/MonoSingleton.h"
#include "QmTools/RunTime/Utility/PriorityQueue.h"
#include <functional>
#include <memory>
#include <vector>

namespace QmTools::Timer {

class QmTimer {
public:
    QmTimer(float interval, int count, std::vector<std::function<void()>> callbacks);

    float timeInterval;
    double TargetTime = 0; // real seconds since start-up of the next firing
    std::vector<std::function<void()>> CallBack;
    int Count;
    int OriginalCount() const { return _originalCount; }
    bool IsStop = false;

    void StopTimer() { IsStop = true; }
    // Moves the next firing to one interval from now. A waiting timer is taken out of the queue
    // and put back so the queue stays ordered.
    void ResetTimer();
    // The timer is dropped when this object is destroyed.
    void SetOwner(const Engine::Object* owner);
    bool OwnerGone() const { return _hasOwner && _owner.expired(); }

    int CompareTo(const QmTimer& o) const {
        return TargetTime < o.TargetTime ? -1 : (TargetTime > o.TargetTime ? 1 : 0);
    }

private:
    int _originalCount;
    bool _hasOwner = false;
    std::weak_ptr<void> _owner;
};

class QmTimerManager : public MonoSingleton<QmTimerManager> {
public:
    static constexpr const char* kTypeName = "QmTools.Timer.QmTimerManager";

    static std::shared_ptr<QmTimer> CreateTimerTask(double seconds,
                                                    std::vector<std::function<void()>> callbacks,
                                                    const Engine::Object* owner = nullptr);
    static std::shared_ptr<QmTimer> CreateTimerTask(double seconds, int count,
                                                    std::vector<std::function<void()>> callbacks,
                                                    const Engine::Object* owner = nullptr);
    void AddTask(std::shared_ptr<QmTimer> timer);
    void Requeue(const QmTimer* timer);
    int Waiting() const { return timerQueue.Count(); }

    void Update() override;

private:
    Utility::PriorityQueue<std::shared_ptr<QmTimer>> timerQueue;
    std::vector<std::shared_ptr<QmTimer>> completedTimers;
};

} // namespace QmTools::Timer
