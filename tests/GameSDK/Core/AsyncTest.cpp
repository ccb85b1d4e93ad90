// The SDK's routines and their cancellation: each delay on its own clock, cancelling ends every
// wait and the routine sees it, the game-time deadline of a source, and routines tied to the life
// of their owner. Run under the sanitizers, these also hold the waits' captured tokens and
// predicates to their lifetime.
#include "Engine/Core/Time.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <thread>

namespace {

using SDK::Core::CancellationToken;
using SDK::Core::CancellationTokenSource;
using SDK::Core::DelayType;
using SDK::Core::SDKTask;

// What a waiting routine saw when it went on.
struct Outcome {
    bool ended = false;
    bool cancelled = false;
};

Engine::Routine AwaitDelay(double seconds, DelayType type, CancellationToken token, Outcome& out) {
    auto wait = SDKTask::Delay(seconds, type, token);
    co_await std::move(wait);
    out.ended = true;
    out.cancelled = token.IsCancellationRequested();
}

Engine::Routine AwaitCondition(const bool& flag, CancellationToken token, Outcome& out) {
    auto wait = SDKTask::WaitUntil([&flag] { return flag; }, token);
    co_await std::move(wait);
    out.ended = true;
    out.cancelled = token.IsCancellationRequested();
}

Engine::Routine CountFrames(int& frames) {
    for (;;) {
        auto next = SDKTask::NextFrame();
        co_await std::move(next);
        ++frames;
    }
}

class SDKTaskTest : public TestSupport::EngineFixture {};

TEST_F(SDKTaskTest, EachDelayRunsOnItsOwnClock) {
    struct Case {
        DelayType type;
        bool endsAtSpeedZero;   // 3.2 s of frames at game speed 0
        bool endsWithoutFrames; // 3.5 s of real time while no frame runs, then one frame
    };
    const Case cases[] = {
        {DelayType::DeltaTime, false, false},
        {DelayType::UnscaledDeltaTime, true, false},
        {DelayType::Realtime, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Engine::Time::SetTimeScale(0);
        Outcome paused;
        SDKTask::Run(AwaitDelay(3, c.type, {}, paused));
        Step(170); // 2.83 s
        EXPECT_FALSE(paused.ended);
        Step(22);
        EXPECT_EQ(paused.ended, c.endsAtSpeedZero);
        EXPECT_FALSE(paused.cancelled);

        Engine::Time::SetTimeScale(1);
        Outcome stalled;
        SDKTask::Run(AwaitDelay(3, c.type, {}, stalled));
        Engine::Time::AddRealtime(3.5);
        Step();
        EXPECT_EQ(stalled.ended, c.endsWithoutFrames);
        Step(200);
        EXPECT_TRUE(paused.ended);
        EXPECT_TRUE(stalled.ended);
        SDKTask::StopAll();
    }
}

TEST_F(SDKTaskTest, CancellingEndsEveryWaitInTheNextFrameAndTheRoutineSeesIt) {
    CancellationTokenSource cts, other;
    bool never = false;
    Outcome delay, condition, untouched;
    SDKTask::Run(AwaitDelay(100, DelayType::Realtime, cts.Token(), delay));
    SDKTask::Run(AwaitCondition(never, cts.Token(), condition));
    SDKTask::Run(AwaitDelay(100, DelayType::Realtime, other.Token(), untouched));
    Step(10);
    EXPECT_FALSE(delay.ended || condition.ended);
    cts.Cancel();
    Step();
    EXPECT_TRUE(delay.ended && delay.cancelled);
    EXPECT_TRUE(condition.ended && condition.cancelled);
    EXPECT_FALSE(untouched.ended);

    // A wait on a token that is already cancelled does not suspend: the routine goes straight on.
    Outcome atOnce;
    auto run = SDKTask::Run(AwaitDelay(100, DelayType::DeltaTime, cts.Token(), atOnce));
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(atOnce.ended && atOnce.cancelled);
}

TEST_F(SDKTaskTest, GameTimeDeadlineHoldsWhileTheGameIsPaused) {
    CancellationTokenSource cts;
    CancellationTokenSource copy = cts; // copies share the state
    cts.CancelAfterGameSeconds(2);
    auto token = copy.Token();
    Engine::Time::SetTimeScale(0);
    Step(300);
    EXPECT_FALSE(token.IsCancellationRequested());
    Engine::Time::SetTimeScale(1);
    Step(110); // 1.83 s
    EXPECT_FALSE(cts.IsCancellationRequested());
    Step(15);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(cts.IsCancellationRequested());

    // A plain cancel from another thread is seen on the main thread; default tokens never cancel.
    CancellationTokenSource remote;
    std::thread([&remote] { remote.Cancel(); }).join();
    EXPECT_TRUE(remote.Token().IsCancellationRequested());
    EXPECT_FALSE(CancellationToken().IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
}

TEST_F(SDKTaskTest, RoutineTiedToALifeStopsWithItsOwnerButNotWithASceneLoad) {
    auto life = std::make_shared<char>(0);
    int frames = 0;
    auto run = SDKTask::Run(CountFrames(frames), life);
    Step(3);
    EXPECT_EQ(frames, 3);
    scene().UnloadNonPersistent();
    Step(2);
    EXPECT_EQ(frames, 5);
    life.reset();
    Step(2);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(frames, 5);

    // An owner already gone starts nothing.
    int late = 0;
    EXPECT_FALSE(SDKTask::Run(CountFrames(late), std::weak_ptr<void>()));
    Step(2);
    EXPECT_EQ(late, 0);
}

} // namespace
