#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Host : Behaviour {};

Routine Steps(std::vector<std::string>& out) {
    out.push_back("start");
    co_await NextFrame();
    out.push_back("frame");
    co_await WaitForSeconds(0.5f);
    out.push_back("seconds");
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child");
    co_await NextFrame();
    out.push_back("child done");
}

Routine Parent(std::vector<std::string>& out) {
    co_await Child(out);
    out.push_back("parent done");
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad wait");
}

class RoutineTest : public TestSupport::EngineFixture {
protected:
    Host* host() {
        if (!_host) _host = scene().CreateGameObject("Host")->AddComponent<Host>();
        return _host;
    }
    Host* _host = nullptr;
};
} // namespace

TEST_F(RoutineTest, RunsToFirstSuspensionThenByFrameAndTime) {
    std::vector<std::string> out;
    auto c = host()->StartCoroutine(Steps(out));
    EXPECT_EQ(out, std::vector<std::string>{"start"});
    Step();
    EXPECT_EQ(out.size(), 2u);
    Step(29); // 0.483 s
    EXPECT_EQ(out.size(), 2u);
    Step(2);
    EXPECT_EQ(out.back(), "seconds");
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitHoldsAtSpeedZeroRealtimeDoesNot) {
    bool scaled = false, real = false;
    auto wait = [](bool& flag, bool realtime) -> Routine {
        if (realtime)
            co_await WaitForSecondsRealtime(0.1f);
        else
            co_await WaitForSeconds(0.1f);
        flag = true;
    };
    host()->StartCoroutine(wait(scaled, false));
    host()->StartCoroutine(wait(real, true));
    Time::SetTimeScale(0);
    Step(20);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::SetTimeScale(1);
    Step(10);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, InlineChildAndStopOnDeactivate) {
    std::vector<std::string> out;
    host()->StartCoroutine(Parent(out));
    Step(); // the parent goes on in the frame its child ends
    EXPECT_EQ(out, (std::vector<std::string>{"child", "child done", "parent done"}));

    out.clear();
    auto c = host()->StartCoroutine(Parent(out));
    host()->gameObject()->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    host()->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(out, std::vector<std::string>{"child"});
}

TEST_F(RoutineTest, StopFromInsideAndWaitUntil) {
    int n = 0;
    bool flag = false;
    Coroutine self;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++n;
            if (n == 3) host()->StopCoroutine(self);
            co_await NextFrame();
        }
    };
    self = host()->StartCoroutine(loop());
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        n = 100;
    };
    Step(5);
    EXPECT_EQ(n, 3);
    host()->StartCoroutine(waiter());
    Step(2);
    EXPECT_EQ(n, 3);
    flag = true;
    Step();
    EXPECT_EQ(n, 100);
}

TEST_F(RoutineTest, ThrowEndsOnlyThatRoutine) {
    std::vector<std::string> out;
    host()->StartCoroutine(Throws());
    host()->StartCoroutine(Steps(out));
    Step(40);
    EXPECT_EQ(out.back(), "seconds");
    EXPECT_TRUE(log.ContainsError("bad wait"));
}
