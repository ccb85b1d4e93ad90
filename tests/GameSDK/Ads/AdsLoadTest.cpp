// Loading each ad format through the stand-in ad SDK: the first loads after initialisation, the
// fixed-delay retry without limit, the reload after close and a load that cannot even start.
#include "Bridge/Java/Android.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Services/Ads/OverseasAdStandIn.h"
#include "GameSDK/Ads/AdsFixture.h"
#include "GameSDK/SDK.Ads/OverseasAdsAdapterProxies.h"

namespace AdsTests {

using Bridge::CallLog;

// Drives the overseas ad adapter through its load cycle and judges it by the recorded Java calls,
// the ad SDK's own call list and the log. The adapter tests set their settings, forced outcomes
// and delays before StartAds, because the first loads go out during that call or one frame after
// it. From there they step frames until a state is reached, and count loads before and after an
// action to see what it caused. The listener and settings tests at the end use plain TEST, as they
// need neither an app nor an adapter.
class AdsLoadTest : public AdsFixture {};

TEST_F(AdsLoadTest, InitialisationSendsItsParametersAndStartsEveryFormatOneFrameLater) {
    Settings().overseasAppId = "app-1";
    StartAds();
    // Every call on the builder class, in any setter, is folded into a map from setter name to its
    // first argument. Calls without arguments are skipped, since they have no args[0] to read.
    auto built = CallLog::Find("com.dreq.overseas.ad.api.params.InitParams$Builder");
    std::map<std::string, std::string> sent;
    for (auto& c : built)
        if (!c.args.empty()) sent[c.member] = c.args[0].ToString();
    EXPECT_EQ(sent["setAppId"], "app-1");
    EXPECT_EQ(sent["setSystemId"], "");
    EXPECT_EQ(sent["setChannel"], "");
    EXPECT_EQ(sent["setBrand"], "Desktop");
    EXPECT_EQ(Sdk().CountCalls("openDebugLog"), 0u);

    // The launch app-open request went out at once; the other three follow one frame later, in order.
    EXPECT_EQ(Loads(StandInAdKind::AppOpen), 1u);
    // No frame may be stepped between StartAds and this check, because the next frame already
    // sends the banner load.
    EXPECT_EQ(Loads(StandInAdKind::Banner), 0u);
    Step();
    std::vector<std::string> order;
    // "loadAd " is 7 characters long, so the format name starts at index 7 and runs to the next
    // space. Without a further space find gives npos, and substr then takes the rest of the
    // string.
    for (auto& c : Sdk().Calls())
        if (c.rfind("loadAd", 0) == 0) order.push_back(c.substr(7, c.find(' ', 7) - 7));
    EXPECT_EQ(order, (std::vector<std::string>{"AppOpen", "Banner", "Interstitial", "Rewarded"}));
    ASSERT_TRUE(StepUntil(
        [&] { return adapter->OnLoadInterstitialAd().Value() && adapter->OnLoadRewardedAd().Value(); }, 120));
    // loaded() is false here although OnLoadInterstitialAd has just turned true, so the two must
    // not be read as the same state.
    EXPECT_FALSE(adapter->interstitialHandler()->loaded());
    EXPECT_EQ(adapter->interstitialHandler()->retryCount(), 0);
    // A second initialisation report changes nothing.
    auto inits = CallLog::Find("com.dreq.overseas.ad.api.AdLoaderManager", "init");
    // The count is asserted first because the line below indexes the one init call; its argument 1
    // is the callback the adapter passed in.
    ASSERT_EQ(inits.size(), 1u);
    auto* banner = adapter->bannerHandler();
    // The callback is called by hand a second time. If that built the handlers again, the banner
    // handler's pointer would differ and the banner load count would be 2 after the three frames.
    Bridge::CallProxy(inits[0].args.at(1), "onInitComplete");
    Step(3);
    EXPECT_EQ(adapter->bannerHandler(), banner);
    EXPECT_EQ(Loads(StandInAdKind::Banner), 1u);
    EXPECT_EQ(LogCount("AdsAdapter Initialize True"), 1u);
    // Every load and show used the one cached activity.
    adapter->ShowInterstitialAd("Menu");
    ASSERT_TRUE(StepUntil([&] { return Sdk().CountCalls("show Interstitial") == 1; }, 120));
    EXPECT_EQ(CallLog::Count(Bridge::kPlayerClass, "currentActivity"), 1u);
}

TEST_F(AdsLoadTest, DebugLogIsOpenedOnceBeforeTheParametersWhenSwitchedOn) {
    Settings().overseasDebugLog = true;
    StartAds();
    auto calls = CallLog::Calls();
    // Both positions start at -1 and take only the first match, so later calls on the builder do
    // not move them.
    int debugAt = -1, builderAt = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].member == "openDebugLog" && debugAt < 0) debugAt = i;
        if (calls[i].className == "com.dreq.overseas.ad.api.params.InitParams$Builder" && builderAt < 0)
            builderAt = i;
    }
    EXPECT_EQ(Sdk().CountCalls("openDebugLog"), 1u);
    // Without this check a call that was never made would leave -1, which also passes the
    // less-than comparison below.
    EXPECT_GE(debugAt, 0);
    EXPECT_LT(debugAt, builderAt);
}

TEST_F(AdsLoadTest, FailedLoadsAreRetriedAfterTheFixedDelayWithoutLimit) {
    Settings().appOpenLaunch = false;
    Sdk().SetLoadOutcome(StandInAdKind::Interstitial, AdLoadOutcome::NoFill);
    StartAds();
    // The count goes to 1 when the first failure is handled, which is also when the first 3 s
    // delay starts.
    ASSERT_TRUE(StepUntil([&] { return adapter->interstitialHandler()->retryCount() == 1; }, 120));
    // Retries run on real time: the game speed does not hold them.
    Engine::Time::SetTimeScale(0);
    // Each round covers one whole delay: 170 frames without a load, the load within the next 120,
    // then its failure. Round 1 ends with a retry count of 2 and round 4 with 5.
    for (int failure = 1; failure <= 4; ++failure) {
        std::size_t before = Loads(StandInAdKind::Interstitial);
        Step(170); // 2.83 s: the 3 s retry delay has not passed yet
        EXPECT_EQ(Loads(StandInAdKind::Interstitial), before) << "failure " << failure;
        ASSERT_TRUE(StepUntil([&] { return Loads(StandInAdKind::Interstitial) == before + 1; }, 120));
        // Waiting for the failure, not just for the request, starts the next round's 170 frames at
        // the beginning of a new delay.
        ASSERT_TRUE(
            StepUntil([&] { return adapter->interstitialHandler()->retryCount() == failure + 1; }, 120));
    }
    // The delay is still 3 at the third retry, so it does not grow with the number of failures.
    EXPECT_TRUE(
        log.Contains("LoadInterstitialAd OnFailed False RetryCount: 3 RetryDelay: 3", Engine::LogType::Log));
    // Each failure is one error line: the listener, then the ad SDK's error result.
    EXPECT_TRUE(
        log.ContainsError("SDKDebug: InterstitialAdListener onError\nErrorResult:\nCode:\n3\nMsg:\nNo fill"));
    // Equal counts mean that the failed loads logged no error besides the listener's own lines.
    EXPECT_EQ(log.ErrorCount(), static_cast<std::size_t>(LogCount("InterstitialAdListener onError")));

    // A success clears the count.
    Sdk().SetLoadOutcome(StandInAdKind::Interstitial, AdLoadOutcome::Fill);
    // The new outcome is met only by the next request, so the limit of 400 frames must cover a
    // pending 3 s delay, about 180 frames, plus the load.
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadInterstitialAd().Value(); }, 400));
    EXPECT_EQ(adapter->interstitialHandler()->retryCount(), 0);
    // The other formats loaded once and were left alone.
    EXPECT_EQ(Loads(StandInAdKind::Rewarded), 1u);
}

TEST_F(AdsLoadTest, ShowWithoutAnAdRestartsThePendingRetry) {
    Settings().appOpenLaunch = false;
    Sdk().SetLoadOutcome(StandInAdKind::Interstitial, AdLoadOutcome::LoadError);
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->interstitialHandler()->retryCount() == 1; }, 120));
    std::size_t before = Loads(StandInAdKind::Interstitial);
    Step(120); // 2 s into the 3 s wait
    // The show finds no ad and starts the 3 s wait afresh. After the next 120 frames 4 s have
    // passed since the failure, beyond the end of the first wait, but only 2 s of the new one. The
    // remaining second, about 60 frames, fits the last limit of 80.
    adapter->ShowInterstitialAd("");
    Step(120); // the first wait would have ended here
    EXPECT_EQ(Loads(StandInAdKind::Interstitial), before);
    // An error line is part of the expected result here, so this test cannot demand an empty error
    // log.
    EXPECT_TRUE(log.ContainsError("AdsLoadHandler.AsyncLoad Exception"));
    ASSERT_TRUE(StepUntil([&] { return Loads(StandInAdKind::Interstitial) == before + 1; }, 80));
}

TEST_F(AdsLoadTest, EachFormatReloadsOneFrameAfterItsAdCloses) {
    // Both app-open settings are off so that the overlay awaited below belongs to the format under
    // test.
    Settings().appOpenLaunch = false;
    Settings().appOpenFollow = false;
    StartAds();
    ASSERT_TRUE(StepUntil(
        [&] { return adapter->OnLoadInterstitialAd().Value() && adapter->OnLoadRewardedAd().Value(); }, 120));
    struct Case {
        StandInAdKind kind;
        std::function<void()> show;
    };
    std::vector<Case> cases = {
        {StandInAdKind::Interstitial, [&] { adapter->ShowInterstitialAd("Menu"); }},
        {StandInAdKind::Rewarded,
         [&] {
             adapter->ShowRewardedAd(
                 "Revive", [] {}, nullptr);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(Bridge::Services::StandInAdKindName(c.kind));
        // Taken before the show, so that the one extra load counted after the close can only be
        // the reload.
        std::size_t before = Loads(c.kind);
        c.show();
        ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown() && Sdk().CloseButtonVisible(); }, 120));
        EXPECT_EQ(Sdk().OverlayKind(), c.kind);
        ASSERT_TRUE(Sdk().CloseShownAd());
        ASSERT_TRUE(StepUntil([&] { return Loads(c.kind) == before + 1; }, 120));
        // The old ad was destroyed before the new load.
        EXPECT_GE(Sdk().CountCalls(std::string("destroy ") + Bridge::Services::StandInAdKindName(c.kind)),
                  1u);
    }
}

TEST_F(AdsLoadTest, ALoadThatCannotStartGoesBackToTheRetryPath) {
    Settings().appOpenLaunch = false;
    StartAds();
    // The ad must be loaded before its loader class goes away: it is still needed for the show,
    // and closing it is what triggers the load that fails.
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadRewardedAd().Value(); }, 120));
    // The loader class disappears (a missing library): the next load throws while it starts.
    Bridge::ClassHost::Unregister("com.dreq.overseas.ad.entry.api.RewardedAdLoader");
    adapter->ShowRewardedAd(
        "GetKey", [] {}, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown() && Sdk().CloseButtonVisible(); }, 120));
    Sdk().CloseShownAd();
    ASSERT_TRUE(StepUntil([&] { return log.ContainsError("LoadRewardedAd: "); }, 120));
    // A load that throws while starting raises the retry count just as a reported failure does, so
    // the format is not left without a further attempt.
    ASSERT_TRUE(StepUntil([&] { return adapter->rewardedHandler()->retryCount() == 1; }, 120));
    EXPECT_FALSE(adapter->rewardedHandler()->loaded());
    // With the library back, the retry loads.
    Bridge::Services::OverseasAdStandIn::Register();
    // The limit of 400 frames leaves room for the 3 s delay that is already running when the class
    // returns.
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadRewardedAd().Value(); }, 400));
}

TEST_F(AdsLoadTest, AnswersThatArriveAfterTheAdapterIsGoneTouchNothing) {
    Sdk().SetDelays(0, 0.5, 0);
    StartAds();
    Step(); // every format's load is out; the answers come 0.5 s later from the Java side's thread
    ASSERT_EQ(Loads(StandInAdKind::Rewarded), 1u);
    adapter.reset();
    // 60 frames are 1 s, twice the answer delay.
    Step(60);
    ASSERT_TRUE(Bridge::JavaThreads::WaitIdle());
    Step(2); // whatever they handed to the main thread has run (or been dropped) by now
    // The line proves that the answer did reach its listener after the adapter was destroyed;
    // otherwise the test would also pass if nothing had arrived.
    EXPECT_EQ(LogCount("RewardedAdListener onRewardedAdLoaded"), 1u);
}

TEST(OverseasLoadListeners, EachFormatHasItsOwnListenerInterfaceAndLoadedAction) {
    using A = SDK::ZOverseas::OverseasAdsAdapter;
    int appOpen = 0, banner = 0, interstitial = 0, rewarded = 0, errors = 0;
    auto app = std::make_shared<A::AppOpenAdListener>();
    app->appOpenAdLoaded = [&](Bridge::AndroidJavaObject) { ++appOpen; };
    auto tmpl = std::make_shared<A::TemplateAdListener>();
    tmpl->templateAdLoaded = [&](Bridge::AndroidJavaObject) { ++banner; };
    auto inter = std::make_shared<A::InterstitialAdListener>();
    inter->interstitialAdLoaded = [&](Bridge::AndroidJavaObject) { ++interstitial; };
    auto rew = std::make_shared<A::RewardedAdListener>();
    rew->rewardedAdLoaded = [&](Bridge::AndroidJavaObject) { ++rewarded; };
    struct Case {
        std::shared_ptr<A::LoadListener> listener;
        const char* javaInterface;
        const char* loadedMethod;
        // A reference, so that the table sees increments made after it was built; a copied int
        // would stay 0.
        const int& count;
    };
    const Case cases[] = {
        {app, "com.dreq.overseas.ad.api.IAppOpenAdListener", "onAppOpenAdLoaded", appOpen},
        {tmpl, "com.dreq.overseas.ad.api.template.ITemplateAdListener", "onTemplateAdLoaded", banner},
        {inter, "com.dreq.overseas.ad.api.IInterstitialAdListener", "onInterstitialAdLoaded", interstitial},
        {rew, "com.dreq.overseas.ad.api.IRewardedAdListener", "onRewardedAdLoaded", rewarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedMethod);
        EXPECT_EQ(c.listener->javaInterface(), c.javaInterface);
        // The error action belongs to the shared LoadListener base, so one loop can set it for all
        // four formats. Each case adds 1, which gives the 4 checked at the end.
        c.listener->error = [&](Bridge::AndroidJavaObject) { ++errors; };
        Bridge::CallProxy(c.listener, c.loadedMethod, {Bridge::JavaValue()});
        EXPECT_EQ(c.count, 1);
        Bridge::CallProxy(c.listener, "onError", {Bridge::JavaValue()});
    }
    EXPECT_EQ(errors, 4);
}

} // namespace AdsTests

namespace AdsTests {

TEST(AdStandInSettingsTest, ReadsForcedOutcomesAndNamesABadField) {
    Bridge::Services::AdStandInSettings s;
    std::string error;
    ASSERT_TRUE(Bridge::Services::AdStandInSettings::FromJson(
        R"({"loadDelay": 0.5, "rewarded": {"load": "noFill", "show": "error", "reward": "fail"}})", s,
        error));
    // 0.5 has an exact binary form, so comparing with plain equality is sound here.
    EXPECT_EQ(s.loadDelay, 0.5);
    EXPECT_EQ(s.load[static_cast<int>(StandInAdKind::Rewarded)], AdLoadOutcome::NoFill);
    EXPECT_EQ(s.show[static_cast<int>(StandInAdKind::Rewarded)], Bridge::Services::AdShowOutcome::ShowError);
    // The reward outcome is a single field, not an array by format, although the JSON holds it
    // inside "rewarded".
    EXPECT_EQ(s.reward, Bridge::Services::AdRewardOutcome::Fail);
    // A format that the JSON does not mention keeps Fill.
    EXPECT_EQ(s.load[static_cast<int>(StandInAdKind::Banner)], AdLoadOutcome::Fill);

    auto before = s;
    EXPECT_FALSE(
        Bridge::Services::AdStandInSettings::FromJson(R"({"banner": {"load": "sometimes"}})", s, error));
    // The message names the bad field by its path, format first and then key.
    EXPECT_NE(error.find("banner.load"), std::string::npos);
    // A rejected text must leave the banner's earlier outcome in place, here Fill.
    EXPECT_EQ(s.load[static_cast<int>(StandInAdKind::Banner)],
              before.load[static_cast<int>(StandInAdKind::Banner)]);
    // This is valid JSON, but an array at the top level is refused.
    EXPECT_FALSE(Bridge::Services::AdStandInSettings::FromJson("[1]", s, error));
}

} // namespace AdsTests
