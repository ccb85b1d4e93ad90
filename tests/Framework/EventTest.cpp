/*
 * Checks how events travel from the ReferencePool through EventComponent and back. An event is
 * acquired from the pool, queued with Fire or delivered at once with FireNow, handed to its
 * handlers and then released. Handlers append strings to a vector, so one comparison shows both
 * which handlers ran and in what order. Queued events arrive only after an update, which the tests
 * drive with Step or by calling FrameworkUpdate themselves. The last test uses the pool alone.
 */
#include "Framework/FrameworkFixture.h"
#include "Framework/ReferencePool/ReferencePool.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

struct PingEventArgs : GameEvent<PingEventArgs> {
    int value = 0;
    // Static, so the count outlives a single test; a test that reads it has to set it to 0 first.
    static int cleared;
    void Clear() override {
        value = 0;
        ++cleared;
    }
    static PingEventArgs* Create(int v) {
        // The pool may hand back a used object, so the value is set on every call. Whoever fires
        // the event gives it up: EventComponent releases it after delivery.
        auto* e = ReferencePool::Acquire<PingEventArgs>();
        e->value = v;
        return e;
    }
};
int PingEventArgs::cleared = 0;

struct PongEventArgs : GameEvent<PongEventArgs> {};

class EventTest : public TestSupport::FrameworkFixture {
protected:
    EventComponent& events() { return *Get<EventComponent>(); }
    std::vector<std::string> log;
};

TEST_F(EventTest, IdsDifferPerClassAndStayTheSame) {
    EXPECT_NE(PingEventArgs::EventId(), PongEventArgs::EventId());
    EXPECT_EQ(PingEventArgs::EventId(), PingEventArgs().Id());
}

TEST_F(EventTest, FireIsDeliveredOnTheNextUpdateThenReleased) {
    PingEventArgs::cleared = 0;
    events().Subscribe<PingEventArgs>(
        [&](void*, PingEventArgs& e) { log.push_back("a" + std::to_string(e.value)); });
    events().Subscribe<PingEventArgs>(
        [&](void*, PingEventArgs& e) { log.push_back("b" + std::to_string(e.value)); });
    events().Fire(this, PingEventArgs::Create(1));
    events().Fire(this, PingEventArgs::Create(2));
    // Fire only queues, so no handler has run yet.
    EXPECT_TRUE(log.empty());
    Step();
    // Events go out in the order fired, and within one event the handlers run in the order
    // subscribed.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    EXPECT_EQ(PingEventArgs::cleared, 2);
    EXPECT_EQ(ReferencePool::UsingCount<PingEventArgs>(), 0u);
    // The pooled objects come back for the next events.
    auto* again = PingEventArgs::Create(3);
    // Two objects were released after the update and one was taken again, which leaves 1.
    EXPECT_EQ(ReferencePool::UnusedCount<PingEventArgs>(), 1u);
    // FireNow runs the handlers before it returns, so the log can be read without a Step.
    events().FireNow(this, again);
    EXPECT_EQ(log.back(), "b3");
}

TEST_F(EventTest, EventsWithoutHandlersAreAcceptedAndReleased) {
    events().Fire(nullptr, ReferencePool::Acquire<PongEventArgs>());
    Step();
    EXPECT_EQ(ReferencePool::UsingCount<PongEventArgs>(), 0u);
    EXPECT_EQ(log.size(), 0u);
}

// The delivery rules while handlers change the subscription list or fire again.
struct DeliveryCase {
    const char* name;
    // Subscribes and fires but runs no update; the loop below does that.
    std::function<void(EventComponent&, std::vector<std::string>&)> setUp;
    std::vector<std::string> afterFirstUpdate;
    // The whole log so far, not just what the second update added.
    std::vector<std::string> afterSecondUpdate;
};

TEST_F(EventTest, DeliveryRulesWhileHandlersChangeThings) {
    const int id = PingEventArgs::EventId();
    std::vector<DeliveryCase> cases = {
        {"fired during delivery waits for the next update",
         [id](EventComponent& ev, std::vector<std::string>& out) {
             ev.Subscribe(id, [&ev, &out](void*, GameEventArgs& e) {
                 int v = static_cast<PingEventArgs&>(e).value;
                 out.push_back("got" + std::to_string(v));
                 // Only value 1 fires again; without the check, every update would queue another
                 // event.
                 if (v == 1) ev.Fire(nullptr, PingEventArgs::Create(2));
             });
             ev.Fire(nullptr, PingEventArgs::Create(1));
         },
         {"got1"},
         {"got1", "got2"}},
        {"a handler removed by an earlier one is not called",
         [id](EventComponent& ev, std::vector<std::string>& out) {
             // Static because the first handler needs a handle that exists only after the second
             // Subscribe, and because it runs after this lambda has returned, when a captured
             // local would be gone.
             static int second = 0;
             ev.Subscribe(id, [&ev, &out, id](void*, GameEventArgs&) {
                 out.push_back("first");
                 ev.Unsubscribe(id, second);
             });
             second = ev.Subscribe(id, [&out](void*, GameEventArgs&) { out.push_back("second"); });
             ev.Fire(nullptr, PingEventArgs::Create(1));
             // On this event the first handler unsubscribes a handle that is already gone, which
             // must do no harm.
             ev.Fire(nullptr, PingEventArgs::Create(1));
         },
         {"first", "first"},
         {"first", "first"}},
        {"a handler may remove itself",
         [id](EventComponent& ev, std::vector<std::string>& out) {
             static int self = 0;
             self = ev.Subscribe(id, [&ev, &out, id](void*, GameEventArgs&) {
                 out.push_back("once");
                 ev.Unsubscribe(id, self);
             });
             // Subscribed after the self-removing handler, so it shows that the removal skips no
             // neighbour: event 1 gives "once", "other" and event 2 gives "other".
             ev.Subscribe(id, [&out](void*, GameEventArgs&) { out.push_back("other"); });
             ev.Fire(nullptr, PingEventArgs::Create(1));
             ev.Fire(nullptr, PingEventArgs::Create(1));
         },
         {"once", "other", "other"},
         {"once", "other", "other"}},
        {"a handler added during delivery hears the next event, not this one",
         [id](EventComponent& ev, std::vector<std::string>& out) {
             ev.Subscribe(id, [&ev, &out, id](void*, GameEventArgs&) {
                 out.push_back("old");
                 // Adds the second handler once. During event 1 the count is 1, so "new" is
                 // subscribed but not called; during event 2 the count is 2, and "old" then "new"
                 // are heard.
                 if (ev.Count(id) == 1)
                     ev.Subscribe(id, [&out](void*, GameEventArgs&) { out.push_back("new"); });
             });
             ev.Fire(nullptr, PingEventArgs::Create(1));
             ev.Fire(nullptr, PingEventArgs::Create(1));
         },
         {"old", "old", "new"},
         {"old", "old", "new"}},
        {"a throwing handler does not stop the others",
         [id](EventComponent& ev, std::vector<std::string>& out) {
             ev.Subscribe(id, [](void*, GameEventArgs&) { throw std::runtime_error("handler failed"); });
             ev.Subscribe(id, [&out](void*, GameEventArgs&) { out.push_back("still called"); });
             ev.Fire(nullptr, PingEventArgs::Create(1));
         },
         {"still called"},
         {"still called"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A component of its own for each case, so handlers from one case cannot hear the events
        // of the next.
        auto* ev = scene().CreateGameObject("events")->AddComponent<EventComponent>();
        std::vector<std::string> out;
        c.setUp(*ev, out);
        ev->FrameworkUpdate(0, 0);
        EXPECT_EQ(out, c.afterFirstUpdate);
        ev->FrameworkUpdate(0, 0);
        EXPECT_EQ(out, c.afterSecondUpdate);
        // Shut down while out still exists, since the handlers hold references to it.
        ev->Shutdown();
    }
    EXPECT_TRUE(this->log.empty());
    // The qualified name is needed because EventTest::log hides the captured engine log of the
    // same name.
    EXPECT_TRUE(TestSupport::EngineFixture::log.ContainsError("handler failed"));
}

TEST(ReferencePoolTest, ReuseClearsAndDoubleReleaseIsRefused) {
    TestSupport::LogCapture capture;
    struct Record : IReference {
        int payload = 0;
        int constructedDefault = 7;
        void Clear() override { payload = 0; }
    };
    auto* a = ReferencePool::Acquire<Record>();
    a->payload = 5;
    a->constructedDefault = 9;
    ReferencePool::Release(a);
    // Reading after Release works because the pool keeps the object, and Release has already run
    // Clear.
    EXPECT_EQ(a->payload, 0);
    auto* b = ReferencePool::Acquire<Record>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->constructedDefault, 9); // construction defaults are set once per instance
    ReferencePool::Release(b);
    ReferencePool::Release(b);
    EXPECT_TRUE(capture.ContainsError("released twice"));
    // The refused second release must not list the object twice, or two later Acquire calls would
    // share it. The count stays 1.
    EXPECT_EQ(ReferencePool::UnusedCount<Record>(), 1u);
    Record onStack;
    // The pool has to refuse objects it did not create; keeping this one would leave it with a
    // pointer to a dead stack variable.
    ReferencePool::Release(&onStack);
    EXPECT_TRUE(capture.ContainsError("did not make"));
}

} // namespace
