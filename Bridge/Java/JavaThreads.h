#pragma once
// The Java side's own threads on desktop: the Android UI thread (where ad shows and view changes
// run) and a background thread (where Java libraries call back, as they do on a phone). Each runs
// its posted work in order; a throw is caught and logged. Delayed work waits on the engine's real
// time and is released by Tick, which the ClassHost calls at the start of each frame.
#include <functional>
#include <memory>
#include <string>

namespace Bridge {

class JavaThread {
public:
    explicit JavaThread(std::string name);
    ~JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    const std::string& name() const;
    void Post(std::function<void()> work);
    bool IsCurrent() const;
    // Waits until the queue is empty and nothing runs; false after maxSeconds.
    bool WaitIdle(double maxSeconds) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

class JavaThreads {
public:
    static JavaThread& Ui();
    static JavaThread& Background();
    // Runs work on the thread once `seconds` of the engine's real time have passed.
    static void PostDelayed(JavaThread& thread, double seconds, std::function<void()> work);
    // Main thread, once a frame: waits (briefly) until both threads are idle, so that what the
    // last frame posted has run, then releases due delayed work and waits for it too.
    static void Tick();
    // How long Tick waits for the threads. A headless driver that replays games sets a long wait,
    // so work released in a frame is done within that frame however loaded the machine is.
    static constexpr double kDefaultTickWait = 0.25;
    static void SetTickWaitLimit(double seconds);
    static bool WaitIdle(double maxSeconds = 2.0);
    // Drops delayed work not yet released and waits for the threads (tests, between cases).
    static void Reset();
    static std::size_t PendingDelayed();
};

} // namespace Bridge
