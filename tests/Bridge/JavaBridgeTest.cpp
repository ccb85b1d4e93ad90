#include "Bridge/Java/AndroidJavaObject.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "Bridge/Java/CallLog.h"
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Java/JavaThreads.h"
#include "support/EngineFixture.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Bridge;

namespace {

class JavaBridge : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both are cleared before anything is registered, because the tests check exact record
        // counts and positions in the log.
        ClassHost::Clear();
        CallLog::Clear();
        CallLog::SetMainThread();
        ClassHost::Install(*app);
        auto builder = std::make_shared<StandInClass>("com.x.Builder");
        builder->OnNew([](const JavaArgs& a) {
            auto o = std::make_shared<StandInObject>("com.x.Builder");
            // The handlers are stored in the object itself, so capturing a shared pointer would
            // form a cycle and the object would never be freed.
            auto self = std::weak_ptr<StandInObject>(o);
            o->Field("owner", a.empty() ? JavaValue() : a[0]);
            o->On("setName", [self](const JavaArgs& args) {
                self.lock()->Set("name", args.at(0));
                return JavaValue(self.lock());
            });
            o->On("build", [self](const JavaArgs&) { return self.lock()->Get("name"); });
            return o;
        });
        builder->StaticField("VERSION", 7).OnStatic("twice", [](const JavaArgs& a) {
            return JavaValue(a.at(0).AsInt() * 2);
        });
        ClassHost::Register(builder);
    }
    void TearDown() override {
        // The threads go first, while the classes and the engine that their queued work may use
        // still exist.
        JavaThreads::Reset();
        ClassHost::Clear();
        EngineFixture::TearDown();
    }
};

struct Listener : AndroidJavaProxy {
    Listener() : AndroidJavaProxy("com.x.IListener") {}
    std::atomic<int> calls{0};
    std::thread::id thread;
    JavaValue Invoke(const std::string& m, const JavaArgs& a) override {
        if (m != "onDone") return AndroidJavaProxy::Invoke(m, a);
        // Written before the atomic add, so a test that has seen the new total in calls can read
        // this plain field without a race.
        thread = std::this_thread::get_id();
        // Adds the argument instead of counting one: a single onDone with 3 gives 3, and a second
        // delivery would show as 6.
        calls += a.at(0).AsInt();
        return JavaValue(true);
    }
};

} // namespace

TEST_F(JavaBridge, StaticInstanceAndConstructorCallsAreAnsweredAndRecorded) {
    AndroidJavaClass cls("com.x.Builder");
    EXPECT_EQ(cls.GetStatic<int>("VERSION"), 7);
    EXPECT_EQ(cls.CallStatic<int>("twice", 21), 42);
    AndroidJavaObject b("com.x.Builder", std::string("me"));
    auto same = b.Call<AndroidJavaObject>("setName", "quiet");
    EXPECT_EQ(same.Instance(), b.Instance());
    EXPECT_EQ(b.Call<std::string>("build"), "quiet");
    EXPECT_EQ(b.Get<std::string>("owner"), "me");
    EXPECT_EQ(b.Call<std::string>("toString"), "com.x.Builder");

    auto calls = CallLog::Find("com.x.Builder");
    // One record per operation, in call order: VERSION, twice, the constructor, setName, build,
    // owner and toString. Making the class handle adds none.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, CallKind::GetStatic);
    EXPECT_EQ(calls[1].member, "twice");
    EXPECT_EQ(calls[1].args.at(0).AsInt(), 21);
    EXPECT_EQ(calls[2].kind, CallKind::New);
    EXPECT_EQ(calls[3].args.at(0).AsString(), "quiet");
    EXPECT_TRUE(calls[3].onMainThread);
}

TEST_F(JavaBridge, UnknownNamesAndBadReadsThrowNamingTheMember) {
    // Returns the exception's text, or a marker when nothing was thrown, so one comparison covers
    // both outcomes.
    auto message = [](auto fn) {
        try {
            fn();
        } catch (const JavaException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([] { AndroidJavaClass("com.x.Missing"); }),
              "java.lang.ClassNotFoundException: com.x.Missing");
    EXPECT_EQ(message([] { AndroidJavaClass("com.x.Builder").CallStatic("nope"); }),
              "java.lang.NoSuchMethodError: com.x.Builder.nope");
    EXPECT_EQ(message([] { AndroidJavaClass("com.x.Builder").GetStatic<int>("NOPE"); }),
              "java.lang.NoSuchFieldError: com.x.Builder.NOPE");
    // VERSION holds the integer 7, so reading it as a string must throw; the wording is left open.
    EXPECT_NE(message([] { AndroidJavaClass("com.x.Builder").GetStatic<std::string>("VERSION"); }),
              "no exception");
    EXPECT_NE(message([] { AndroidJavaObject().Call("x"); }).find("NullPointerException"), std::string::npos);
    // A null return reads as a null object or an empty string, not as an error.
    EXPECT_TRUE(JavaValue().AsObject().IsNull());
    EXPECT_EQ(JavaValue().AsString(), "");
    EXPECT_EQ(JavaValue(5).AsLong(), 5);
    EXPECT_DOUBLE_EQ(JavaValue(1.5f).AsDouble(), 1.5);
}

TEST_F(JavaBridge, ProxyCallbacksRunOnTheJavaThreadAndThrowsAreContained) {
    auto listener = std::make_shared<Listener>();
    JavaValue asValue(listener);
    JavaThreads::PostDelayed(JavaThreads::Background(), 0.5,
                             [asValue] { CallProxy(asValue, "onDone", {3}); });
    // The base proxy throws for this name. onDone falls due later on the same thread, so its
    // arrival also shows that the thread outlived the throw.
    JavaThreads::Background().Post([asValue] { CallProxy(asValue, "onUnknown"); });
    Step(1);
    EXPECT_EQ(listener->calls, 0);
    EXPECT_TRUE(log.ContainsError("com.x.IListener.onUnknown"));
    Step(31); // past half a second of real time
    EXPECT_EQ(listener->calls, 3);
    EXPECT_NE(listener->thread, std::this_thread::get_id());
    auto cb = CallLog::Find("com.x.IListener", "onDone");
    ASSERT_EQ(cb.size(), 1u);
    EXPECT_EQ(cb[0].kind, CallKind::Callback);
    EXPECT_FALSE(cb[0].onMainThread);

    std::atomic<bool> ran{false};
    auto runnable = std::make_shared<AndroidJavaRunnable>([&] { ran = JavaThreads::Ui().IsCurrent(); });
    JavaThreads::Ui().Post([runnable] { CallProxy(JavaValue(runnable), "run"); });
    // Waiting here ensures the runnable has finished with the local flag it captured by reference
    // before the flag is read.
    ASSERT_TRUE(JavaThreads::WaitIdle());
    EXPECT_TRUE(ran);
}

// Delayed work posted by work the last frame posted counts from the next frame, whether that work
// ran at once or only while the frame began: a replay's callbacks fall due on the same frames
// however the threads were scheduled.
TEST_F(JavaBridge, DelayedWorkFromALateThreadCountsFromTheSameFrame) {
    for (int late : {0, 1}) {
        SCOPED_TRACE(late ? "the posting work runs late" : "the posting work runs at once");
        std::atomic<int> ran{0};
        JavaThreads::Ui().Post([&ran, late] {
            // Keeps the posting work unfinished when the frame starts, yet the zero-delay work
            // must still have run by the end of that one step.
            if (late) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            JavaThreads::PostDelayed(JavaThreads::Background(), 0, [&ran] { ++ran; });
        });
        if (!late) {
            ASSERT_TRUE(JavaThreads::Ui().WaitIdle(2.0));
        }
        Step(1);
        EXPECT_EQ(ran, 1);
        // Gives the second pass fresh threads, and does so before ran, which the posted work
        // refers to, goes out of scope.
        JavaThreads::Reset();
    }
}
