#include "Bridge/Services/AdvertisingId/AdvertisingIdStandIn.h"
#include "Bridge/Services/AppState/AppStateStandIn.h"
#include "GameSDK/SDK.Core/Track/AppDailyReach.h"
#include "GameSDK/SDK.Runtime/SDKBoot.h"
#include "SDKFixture.h"
#include <gtest/gtest.h>
#include <thread>

using namespace SDK::Core;
using Bridge::CallLog;

class Dispatcher : public TestSupport::SDKFixture {};

TEST_F(Dispatcher, WorkerThreadCallsRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        // The number is captured by value because the action runs in a later frame, when the loop
        // variable no longer exists.
        for (int i = 1; i <= 3; ++i)
            SDKThreadDispatcher::RunOnMainThread([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                // Queued from inside a running action: the drain must accept new entries and still
                // reach them in the same frame.
                if (i == 3) SDKThreadDispatcher::RunOnMainThread([&] { order.push_back(4); });
            });
        SDKThreadDispatcher::RunOnMainThread(nullptr); // ignored
    });
    worker.join();
    // Three and not four: the null action never enters the queue. The join above makes the count
    // final.
    EXPECT_EQ(SDKThreadDispatcher::QueuedCount(), 3u);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4})); // queued during the drain: same frame
    EXPECT_TRUE(allOnMain);

    // A throw ends this frame's drain; the rest runs next frame.
    SDKThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("bad action"); });
    SDKThreadDispatcher::RunOnMainThread([&] { order.push_back(5); });
    Step();
    // Still four entries: the action behind the throwing one has not run, but it is not lost
    // either.
    EXPECT_EQ(order.size(), 4u);
    EXPECT_TRUE(log.ContainsError("bad action"));
    Step();
    EXPECT_EQ(order.back(), 5);

    // One dispatcher, kept across scene loads.
    auto* first = SDKThreadDispatcher::Instance();
    // A repeated Initialize must keep the existing dispatcher, as the count of one below shows.
    SDKThreadDispatcher::Initialize();
    scene().UnloadNonPersistent();
    EXPECT_EQ(SDKThreadDispatcher::Instance(), first);
    EXPECT_EQ(scene().FindObjectsOfType<SDKThreadDispatcher>().size(), 1u);
}

TEST_F(Dispatcher, AdvertisingIdIsCachedOnceRealAndLoggedMasked) {
    using Bridge::Services::AdvertisingIdStandIn;
    AdvertisingIdStandIn::SetLimited(true);
    EXPECT_EQ(SDKAndroidUtils::GoogleAdvertisingId(), SDKAndroidUtils::GAID_ZERO);
    EXPECT_EQ(SDKAndroidUtils::GoogleAdvertisingId(), SDKAndroidUtils::GAID_ZERO);
    // Two reads made two service calls, so the zero id is not cached and a later permission can
    // take effect.
    EXPECT_EQ(CallLog::Count(AdvertisingIdStandIn::kClass, "getAdvertisingIdInfo"), 2u);
    EXPECT_EQ(LogCount("Google Advertising Id is Limit or No Permission"), 2u);

    AdvertisingIdStandIn::SetLimited(false);
    std::string id = AdvertisingIdStandIn::kDefaultId;
    EXPECT_EQ(SDKAndroidUtils::GoogleAdvertisingId(), id);
    EXPECT_EQ(SDKAndroidUtils::GoogleAdvertisingId(), id);
    // Only one call was added for two reads: the first real id is kept and answers the second.
    EXPECT_EQ(CallLog::Count(AdvertisingIdStandIn::kClass, "getAdvertisingIdInfo"), 3u);
    EXPECT_TRUE(log.Contains("Google Advertising Id: " + SDKAndroidUtils::MaskId(id), Engine::LogType::Log));
    // Looks through the whole log, not just the line above, for the unmasked id.
    for (auto& l : log.lines)
        EXPECT_EQ(l.second.find(id), std::string::npos) << l.second;

    // On the UI thread the service refuses; the failure is logged and the cached text returned.
    SDKAndroidUtils::Reset();
    std::string fromUi = "unset";
    Bridge::JavaThreads::Ui().Post([&] { fromUi = SDKAndroidUtils::GoogleAdvertisingId(); });
    // The posted action writes to a local variable by reference, so the test may not go on before
    // it has finished. The empty text then replaces "unset", which proves that it ran.
    ASSERT_TRUE(Bridge::JavaThreads::WaitIdle());
    EXPECT_EQ(fromUi, "");
    EXPECT_TRUE(log.ContainsError("Google Advertising Id Exception: "));
}

TEST_F(Dispatcher, AppStateBridgeStartsStopsAndDeliversOnTheMainThread) {
    const char* notifier = Bridge::Services::AppStateStandIn::kNotifierClass;
    std::vector<AppState> heard;
    std::vector<bool> onMain;
    auto mainId = std::this_thread::get_id();
    // The returned number is what removes this listener again later.
    int a = AppStateEventNotifier::AddAppStateChanged([&](AppState s) {
        heard.push_back(s);
        onMain.push_back(std::this_thread::get_id() == mainId);
    });
    int b = AppStateEventNotifier::AddAppStateChanged([](AppState) {});
    // Two listeners share one native subscription; only the first of them starts it.
    EXPECT_EQ(CallLog::Count(notifier, "startListening"), 1u);

    app->NotifyPause(true); // minimised: background
    // Once the Java thread is idle the event has been handled there, so an empty list means that
    // it waits for the main thread.
    Bridge::JavaThreads::WaitIdle();
    EXPECT_TRUE(heard.empty()); // handed to the main thread, not run on the Java thread
    Step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], AppState::Background);

    // Back and forth while no frame runs: both arrive, in order, in the next frame.
    app->NotifyPause(false);
    app->NotifyFocus(false);
    app->NotifyFocus(true);
    Bridge::JavaThreads::WaitIdle();
    Step();
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground, AppState::Background,
                                            AppState::Foreground}));
    EXPECT_EQ(onMain, std::vector<bool>(4, true));

    // One listener is left, so the native side keeps listening until that one is removed too.
    AppStateEventNotifier::RemoveAppStateChanged(a);
    EXPECT_EQ(CallLog::Count(notifier, "stopListening"), 0u);
    AppStateEventNotifier::RemoveAppStateChanged(b);
    EXPECT_EQ(CallLog::Count(notifier, "stopListening"), 1u);
    AppStateEventNotifier::RemoveAppStateChanged(12345); // never added, none left: stops again
    EXPECT_EQ(CallLog::Count(notifier, "stopListening"), 2u);
}

TEST_F(Dispatcher, BootMakesEachPersistentSdkObjectOnce) {
    SDK::Runtime::SDKBoot::BeforeFirstScene();
    // The second run must find the objects of the first and add none; the unload then shows that
    // they persist.
    SDK::Runtime::SDKBoot::BeforeFirstScene();
    scene().UnloadNonPersistent();
    EXPECT_EQ(scene().FindObjectsOfType<SDKThreadDispatcher>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<AppDailyReach>().size(), 1u);
    EXPECT_NE(SDK::Runtime::SDKManager::Adapter(), nullptr);
    EXPECT_TRUE(log.Contains("SDKDebug: SDKManager Initialize 0", Engine::LogType::Log));
    EXPECT_TRUE(log.Contains("SDKDebug: GameAnalyticsUtils:Initialize", Engine::LogType::Log));
    // Before start-up the facade's ad calls do nothing.
    SDK::Runtime::SDKManager::Reset();
    bool called = false;
    // Both callbacks set the same flag, so neither of them may run in the ten frames that follow.
    SDK::Runtime::SDKManager::ShowRewardedAd(
        "Revive", [&] { called = true; }, [&] { called = true; });
    Step(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(SDK::Runtime::SDKManager::OnLoadRewardedAd(), nullptr);
}
