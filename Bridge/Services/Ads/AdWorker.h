#pragma once
// The thread on which the stand-in ad SDK calls the game back, as the real ad SDK does from
// threads of its own. Work is posted with a delay in real seconds and runs in due order (equal
// due times in posting order). Tests call WaitIdle to let everything due so far run before they
// step the next frame, so a zero delay gives a fast and repeatable test.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Bridge {

class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs fn on the worker after delaySeconds of real time (0 or less: as soon as possible).
    void Post(double delaySeconds, std::function<void()> fn);
    // Blocks until nothing is due any more (work that is still waiting for its time is left),
    // or timeoutSeconds pass; true when idle.
    bool WaitIdle(double timeoutSeconds = 5.0);
    // Drops everything that has not run yet.
    void Clear();
    // True on the worker thread itself.
    bool OnWorkerThread() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    void Run();
    bool AnyDueLocked(Clock::time_point now) const;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Item> _items;
    std::uint64_t _nextSeq = 0;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace Bridge
