/*
 * Drives the timer manager through simulated frames at 60 a second and checks when callbacks run,
 * in what order, and which timers never run. Each test creates its timers first and then steps the
 * engine, so callbacks run inside Step and the locals they capture must outlive it.
 */
#include "QmTools/RunTime/Timer/QmTimer.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <string>

using namespace QmTools::Timer;

namespace {
class TimerTest : public TestSupport::EngineFixture {};
} // namespace

TEST_F(TimerTest, FiresOnRealTimeAlsoAtSpeedZero) {
    Engine::Time::SetTimeScale(0);
    bool fired = false;
    QmTimerManager::CreateTimerTask(0.5, {[&] { fired = true; }});
    Step(29); // 0.483 s
    EXPECT_FALSE(fired);
    Step(2);
    EXPECT_TRUE(fired);
    Engine::Time::SetTimeScale(1);
}

TEST_F(TimerTest, CountedTimersRotateCallbacksAndOrderByTarget) {
    std::string seq;
    QmTimerManager::CreateTimerTask(0.1, 3, {[&] { seq += "A"; }, [&] { seq += "B"; }});
    // A count of 0 still gives one run, hence the single z. Three runs over two callbacks wrap
    // round to the first: A, B, A.
    QmTimerManager::CreateTimerTask(0.05, 0, {[&] { seq += "z"; }});
    Step(60);
    EXPECT_EQ(seq, "zABA");
    EXPECT_EQ(QmTimerManager::i()->Waiting(), 0);

    // Two timers due in the same frame fire by target time.
    seq.clear();
    QmTimerManager::CreateTimerTask(0.02, {[&] { seq += "2"; }});
    QmTimerManager::CreateTimerTask(0.01, {[&] { seq += "1"; }});
    Step(2);
    EXPECT_EQ(seq, "12");
}

TEST_F(TimerTest, StoppedOwnerlessAndThrowingTimers) {
    int n = 0;
    auto stopped = QmTimerManager::CreateTimerTask(0.01, {[&] { ++n; }});
    stopped->StopTimer();
    auto* owner = scene().CreateGameObject("Form");
    QmTimerManager::CreateTimerTask(0.05, {[&] { ++n; }}, owner);
    Engine::Object::Destroy(owner);
    // Due before the 0.02 timer, so its exception must not keep that one from running.
    QmTimerManager::CreateTimerTask(0.01, {[] { throw std::runtime_error("bad callback"); }});
    QmTimerManager::CreateTimerTask(0.02, 2, {[&] { n += 10; }});
    Step(30);
    EXPECT_EQ(n, 20); // the counted timer ran twice, the others not at all
    EXPECT_TRUE(log.ContainsError("bad callback"));
    EXPECT_EQ(QmTimerManager::i()->Waiting(), 0);
}
