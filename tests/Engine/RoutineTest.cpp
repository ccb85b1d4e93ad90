/*
 * Checks how coroutines run on a behaviour: up to the first pause inside StartCoroutine, then
 * onward as Step advances the frames. The routines leave marks in a vector or a counter, and the
 * tests compare these to see how far control came and in what order. Nested routines show when a
 * parent goes on after its child, and when it must not because its owner was stopped, deactivated
 * or destroyed. The last part covers lambda captures, stopping from inside, conditions and
 * exceptions.
 */
#include "support/EngineFixture.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Host : Behaviour {};

// Each mark tells which resumption was reached. The vector is held by reference and must outlive
// the routine, which holds for the other routines here that take one.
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

Routine Quick(std::vector<std::string>& out) {
    out.push_back("quick");
    // Without a co_ keyword this would be an ordinary function that returns no Routine. With it
    // the body is a coroutine that ends without ever pausing.
    co_return;
}

Routine QuickTwice(std::vector<std::string>& out) {
    co_await Quick(out);
    co_await Quick(out);
    out.push_back("twice");
}

// Pausing first makes the exception come out of a later frame's tick and not out of
// StartCoroutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad wait");
}

class RoutineTest : public TestSupport::EngineFixture {
protected:
    // The host is made on first use and then kept, so a test that destroys it must reset _host
    // before calling this again.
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
    // Two more frames make 31 since the wait began, 31 / 60 = 0.517 s, just past the half second.
    Step(2);
    EXPECT_EQ(out.back(), "seconds");
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitHoldsAtSpeedZeroRealtimeDoesNot) {
    bool scaled = false, real = false;
    // The lambda captures nothing: the flag and the choice are parameters, which the coroutine
    // keeps in its own frame.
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
    // 20 frames are about 0.33 s, well past 0.1 s in real time, while at scale 0 the scaled wait
    // gets no nearer its end.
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
    // Deactivating ends the routine for good: activating the object again does not resume it, so
    // "child" stays the only mark.
    host()->gameObject()->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    host()->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(out, std::vector<std::string>{"child"});
}

TEST_F(RoutineTest, ChildThatNeverPausesRunsInline) {
    std::vector<std::string> out;
    auto nested = [&]() -> Routine {
        co_await QuickTwice(out);
        out.push_back("parent");
        co_await NextFrame();
        co_await QuickTwice(out); // now from inside the frame's tick
        out.push_back("end");
    };
    // The coroutine reaches its captures through the lambda object, which is why that is a named
    // variable that outlives the run.
    auto c = host()->StartCoroutine(nested());
    // All four marks are there before the first Step, so two levels of children that never pause
    // ran to their end inside StartCoroutine.
    EXPECT_EQ(out, (std::vector<std::string>{"quick", "quick", "twice", "parent"}));
    Step();
    EXPECT_EQ(out.back(), "end");
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(scene().Routines().ActiveCount(), 0u);
}

// A child that stops, deactivates or destroys its owner before it ever pauses: the parent must not
// go on past the co_await, where its owner may already be freed.
TEST_F(RoutineTest, ParentStoppedByAChildThatNeverPausesDoesNotGoOn) {
    struct Case {
        const char* name;
        void (*act)(Host*);
        bool childPauses;
    };
    const Case cases[] = {
        {"stop all", [](Host* h) { h->StopAllCoroutines(); }, false},
        {"stop all, then pause", [](Host* h) { h->StopAllCoroutines(); }, true},
        {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }, false},
        {"destroy now", [](Host* h) { Object::DestroyImmediate(h->gameObject()); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The case before may have deactivated or destroyed its host, so each one starts with a
        // new one.
        _host = nullptr;
        std::vector<std::string> out;
        auto child = [](Host* h, const Case& k, std::vector<std::string>& out) -> Routine {
            // The action hits the child's own owner while parent and child are both running. The
            // child still runs on to its mark, since a stop cannot cut into code that is
            // executing.
            k.act(h);
            out.push_back("child");
            if (k.childPauses) co_await NextFrame();
        };
        auto parent = [&](Host* h) -> Routine {
            co_await child(h, k, out);
            out.push_back(h->gameObject()->name()); // a use-after-free once the owner is gone
            co_await NextFrame();
            out.push_back("later");
        };
        auto c = host()->StartCoroutine(parent(host()));
        // The action ran inside StartCoroutine, so the handle already reports the end, and it must
        // be able to do so even when the owner is destroyed.
        EXPECT_FALSE(c.IsRunning());
        Step(2);
        EXPECT_EQ(out, std::vector<std::string>{"child"});
        EXPECT_EQ(scene().Routines().ActiveCount(), 0u);
    }

    // Stopped before the co_await: the child never starts.
    _host = nullptr;
    std::vector<std::string> out;
    auto selfStop = [&](Host* h) -> Routine {
        h->StopAllCoroutines();
        co_await Quick(out);
        out.push_back("after");
    };
    host()->StartCoroutine(selfStop(host()));
    Step();
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(scene().Routines().ActiveCount(), 0u);
}

namespace {
// Counts destructions of objects that were never built or already destroyed, without freeing
// anything, so a double destruction shows as a number rather than a crash.
struct Tracked {
    static inline std::vector<const Tracked*> live;
    static inline int strayDestructions = 0;
    Tracked() { live.push_back(this); }
    // Copies register under their own address. Declaring this also leaves the type without a move
    // constructor, so moves come through here and are counted too.
    Tracked(const Tracked&) : Tracked() {}
    ~Tracked() {
        // Objects are known by address only: a second destruction finds no entry and raises the
        // count without touching the list.
        auto it = std::find(live.begin(), live.end(), this);
        if (it == live.end())
            ++strayDestructions;
        else
            live.erase(it);
    }
};

// The step is taken by value, so the callable and its captures live in the coroutine's frame for
// the whole loop. It pauses after the last step too, so n steps end n frames after the start.
Routine Each(int n, std::function<void(int)> step) {
    for (int i = 0; i < n; ++i) {
        step(i);
        co_await NextFrame();
    }
}
} // namespace

// The safe pattern from Routine.h: a lambda with non-trivial captures is built in its own statement,
// then awaited.
TEST_F(RoutineTest, LambdaBuiltBeforeTheAwaitIsDestroyedOnce) {
    auto shared = std::make_shared<int>(0);
    Tracked::strayDestructions = 0;
    auto parent = [&]() -> Routine {
        Routine steps = Each(3, [shared, t = Tracked()](int) { ++*shared; });
        co_await std::move(steps);
        // The condition also captures a shared pointer, so it is built in its own statement like
        // the routine above.
        WaitUntil ready([shared] { return *shared == 3; });
        co_await ready;
        *shared += 10;
    };
    host()->StartCoroutine(parent());
    Step(5);
    // Three steps and the final 10 make 13, so the parent passed both awaits.
    EXPECT_EQ(*shared, 13);
    EXPECT_EQ(Tracked::strayDestructions, 0);
    EXPECT_TRUE(Tracked::live.empty());
    // Only the test's own pointer is left: every copy held by a capture was released.
    EXPECT_EQ(shared.use_count(), 1);
}

// The pattern the rule forbids, for compilers that build it right.
TEST_F(RoutineTest, LambdaInsideTheAwaitIsDestroyedOnce) {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ <= 12
    GTEST_SKIP() << "g++ 12 destroys a lambda temporary inside a co_await expression twice";
#endif
    Tracked::strayDestructions = 0;
    int n = 0;
    auto parent = [&]() -> Routine { co_await Each(2, [&n, t = Tracked()](int) { ++n; }); };
    host()->StartCoroutine(parent());
    Step(3);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Tracked::strayDestructions, 0);
    EXPECT_TRUE(Tracked::live.empty());
}

TEST_F(RoutineTest, StopFromInsideAndWaitUntil) {
    int n = 0;
    bool flag = false;
    Coroutine self;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++n;
            // At n == 1 the loop is still inside StartCoroutine and self is not yet assigned. By
            // the third pass it is, and the routine stops at the co_await that follows, so five
            // frames leave n at 3.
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
    // The condition is false for these frames, so the waiter holds. Once the flag is set a single
    // frame is enough.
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
    // 40 frames are 0.667 s, enough for one frame and the half second, so the second routine
    // finishes although the first one threw beside it.
    Step(40);
    EXPECT_EQ(out.back(), "seconds");
    EXPECT_TRUE(log.ContainsError("bad wait"));
}
