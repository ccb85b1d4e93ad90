// Showing ads through the stand-in ad SDK: the launch and resume app-open rules, the timed
// interstitial with its count-down, rewarded callbacks on the main thread, and the banner.
#include "Bridge/Java/AndroidJavaProxy.h"
#include "Engine/Input/Input.h"
#include "GameSDK/Ads/AdsFixture.h"
#include "GameSDK/SDK.Ads/AdsCountDown.h"
#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

namespace AdsTests {

using Bridge::CallLog;

// Shows each ad format through the adapter and checks what the player sees, which callbacks run
// and what is reported to analytics. A test typically switches off the formats it does not need,
// calls StartAds, waits until the wanted ad is loaded, shows it, and closes or clicks it through
// the ad SDK. Waits are counted in frames of 1/60 s unless Step is given a longer frame time, and
// the time scale is set to 0 to tell game time from unscaled time. Calls to Java are read back
// from CallLog, which the reporting tests clear before each case.
class AdsShowTest : public AdsFixture {};

TEST_F(AdsShowTest, LaunchAppOpenShowsWhenLoadedAndTheHandlerComesAfterItsClose) {
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
    EXPECT_EQ(Sdk().OverlayKind(), StandInAdKind::AppOpen);
    // While the launch ad is on screen there is no handler yet; code that asks for one this early
    // gets null.
    EXPECT_EQ(adapter->appOpenHandler(), nullptr);
    Sdk().CloseShownAd();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Closed; }, 120));
    ASSERT_TRUE(StepUntil([&] { return adapter->appOpenHandler() != nullptr; }, 5));
    // The handler reloads one frame after it is made.
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Loaded; }, 120));
}

TEST_F(AdsShowTest, LaunchAppOpenThatNeverLoadsTimesOutOnGameTime) {
    Sdk().SetLoadOutcome(StandInAdKind::AppOpen, AdLoadOutcome::NoFill);
    StartAds();
    // Paused game time holds the time-out; every failure is asked again on the next frame.
    Engine::Time::SetTimeScale(0);
    // 400 frames are about 6.7 s of real time, longer than the time-out takes once game time runs
    // again below.
    Step(400);
    EXPECT_FALSE(log.ContainsWarning("AppOpen Launch Timeout"));
    // A fixed 3 s delay would allow only about three requests in 400 frames, so more than 20 shows
    // that the launch ad does not use the delay of the other formats.
    EXPECT_GT(Loads(StandInAdKind::AppOpen), 20u);
    // Every request: a fresh 36-character id, the fixed page info and the time-out 3600.
    const std::string params = "com.dreq.overseas.ad.entry.nv.api.params.ReqNativeAdParams";
    auto ids = CallLog::Find(params + "$Builder", "setMediaReqId");
    // One id is set for each request, so the number of setter calls must match the number of
    // loads.
    ASSERT_EQ(ids.size(), Loads(StandInAdKind::AppOpen));
    std::set<std::string> distinct;
    for (auto& c : ids) {
        std::string id = c.args.at(0).AsString();
        // Dashes at 8, 13, 18 and 23 split the id into groups of 8, 4, 4, 4 and 12 characters. The
        // size is tested first, so that the indexing stays in range.
        EXPECT_TRUE(id.size() == 36 && id[8] == '-' && id[13] == '-' && id[18] == '-' && id[23] == '-') << id;
        distinct.insert(id);
    }
    // The set drops repeats, so an id used twice would make it smaller than the list.
    EXPECT_EQ(distinct.size(), ids.size());
    for (auto& c : CallLog::Find(params + "$PageInfo")) {
        ASSERT_EQ(c.args.size(), 3u);
        EXPECT_EQ(c.args[0].AsString() + "/" + c.args[1].AsString() + "/" + c.args[2].AsString(),
                  "pageId/modelId/posId");
    }
    for (auto& c : CallLog::Find(params + "$Builder", "setTimeout"))
        EXPECT_EQ(c.args.at(0).AsInt(), 3600);
    Engine::Time::SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return log.ContainsWarning("AppOpen Launch Timeout"); }, 400));
    EXPECT_FALSE(Sdk().OverlayShown());
    // The handler is also made when the launch ad timed out without ever being shown, so later
    // app-open ads do not depend on the launch ad.
    ASSERT_TRUE(StepUntil([&] { return adapter->appOpenHandler() != nullptr; }, 120));
}

TEST_F(AdsShowTest, LaunchAppOpenWaitsForTheGameWhenItMayNotShowBefore) {
    Settings().appOpenBefore = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Loaded; }, 120));
    // Half a second with the ad loaded shows that loading alone does not put it on screen; the
    // value set on OnAppLoaded does.
    Step(30);
    EXPECT_FALSE(Sdk().OverlayShown());
    adapter->OnAppLoaded().SetValue(true);
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
}

TEST_F(AdsShowTest, WithoutLaunchAppOpenNothingLoadsItAndResumeOnlyReportsAFailedShow) {
    Settings().appOpenLaunch = false;
    StartAds();
    Step(30);
    adapter->OnAppStateChanged(SDK::Core::AppState::Foreground);
    adapter->OnAppStateChanged(SDK::Core::AppState::Background);
    Step(10);
    EXPECT_EQ(Loads(StandInAdKind::AppOpen), 0u);
    EXPECT_FALSE(Sdk().OverlayShown());
    // Two state changes but one show attempt: only one of the two directions asks for an ad. The
    // next test shows that Foreground does.
    EXPECT_EQ(LogCount("ShowAppOpenAd"), 1u);
}

TEST_F(AdsShowTest, ResumeShowsALoadedAppOpenAd) {
    Settings().appOpenLaunch = true;
    Settings().appOpenBefore = false; // keep the launch ad back
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Loaded; }, 120));
    // OnAppLoaded is never set in this test, so the launch path is still waiting and the overlay
    // can only come from the change to Foreground.
    adapter->OnAppStateChanged(SDK::Core::AppState::Foreground);
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
}

TEST_F(AdsShowTest, TimedInterstitialPlaysTheCountDownAfterGameTimeThenShows) {
    Settings().appOpenLaunch = false;
    Settings().appOpenFollow = false;
    auto* countDown = SDK::ZAds::AdsCountDown::CreatePersistent();
    ASSERT_NE(countDown, nullptr);
    // A second call returns the existing count-down, so a caller may ask for it without making a
    // duplicate.
    EXPECT_EQ(SDK::ZAds::AdsCountDown::CreatePersistent(), countDown);
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadInterstitialAd().Value(); }, 120));
    adapter->PlayInterstitialAd();
    adapter->PlayInterstitialAd(); // a restart ends the first wait
    Step(2);
    EXPECT_EQ(LogCount("StopInterstitialAd"), 1u);

    Engine::Time::SetTimeScale(0);
    Step(300, 0.25); // 75 s of paused game time
    // 75 s is more than the whole wait, so a loop on unscaled time would already have shown the
    // count-down here.
    EXPECT_EQ(countDown->alpha(), 0.0f);
    Engine::Time::SetTimeScale(1);
    // 216 frames of 0.25 s stop 1 s short of the 55 s wait. The 90 normal frames that follow add
    // up to 1.5 s, enough to cross it.
    Step(216, 0.25); // 54 s
    EXPECT_EQ(countDown->alpha(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return countDown->alpha() == 1.0f; }, 90)); // 55 s
    EXPECT_EQ(countDown->secondText(), "5");
    // The count-down runs on unscaled time, also at game speed 0.
    Engine::Time::SetTimeScale(0);
    // 12 frames of 0.25 s are 3 s, which takes the text from 5 to 2.
    Step(12, 0.25);
    EXPECT_EQ(countDown->secondText(), "2");
    EXPECT_FALSE(Sdk().OverlayShown());
    // About 2 s of the count-down are left, and 200 frames give 3.3 s for them and for the show.
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 200));
    EXPECT_EQ(countDown->alpha(), 0.0f);
    EXPECT_EQ(Sdk().OverlayKind(), StandInAdKind::Interstitial);
    // Closing restarts the loop.
    Sdk().CloseShownAd();
    ASSERT_TRUE(StepUntil([&] { return LogCount("PlayInterstitialAd") >= 4; }, 120));
    adapter->StopInterstitialAd();
    // Checked without a step in between: stopping takes effect at once, not on the next frame.
    EXPECT_FALSE(adapter->InterstitialLoopRunning());
}

TEST_F(AdsShowTest, CountDownOfZeroShowsOneFrameAndCancellingHidesIt) {
    auto* countDown = SDK::ZAds::AdsCountDown::CreatePersistent();
    countDown->SetDuration(0);
    SDK::Core::CancellationTokenSource cts;
    std::shared_ptr<char> life = std::make_shared<char>(0);
    auto run = SDK::Core::SDKTask::Run(SDK::ZAds::AdsCountDown::Play(countDown, cts.Token()), life);
    // No frame has passed yet. Play runs up to its first wait inside Run, so the overlay is
    // already visible and its text set.
    EXPECT_EQ(countDown->alpha(), 1.0f);
    EXPECT_EQ(countDown->secondText(), "0");
    // Even a duration of 0 needs this one frame before the task ends and hides the overlay.
    Step();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(countDown->alpha(), 0.0f);

    countDown->SetDuration(5);
    auto again = SDK::Core::SDKTask::Run(SDK::ZAds::AdsCountDown::Play(countDown, cts.Token()), life);
    Step(10);
    cts.Cancel();
    // The task sees the cancellation by the next frame, and it must hide the overlay on this path
    // too, not only when the seconds run out.
    Step();
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(countDown->alpha(), 0.0f);
}

TEST_F(AdsShowTest, CountDownDrawsTheSecondsLeft) {
    auto* countDown = SDK::ZAds::AdsCountDown::CreatePersistent();
    // Light pixels in the overlay's panel above its bar: only the seconds text is drawn there.
    auto textPixels = [&] {
        // A frame is drawn first, so that the pixels read back show the current state of the
        // count-down.
        Step();
        // One 32-bit value for each pixel of the 360 by 720 window; the pitch passed below is
        // therefore 360 * 4 bytes.
        std::vector<Uint32> pixels(360 * 720);
        EXPECT_EQ(
            SDL_RenderReadPixels(app->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 360 * 4),
            0);
        int n = 0;
        // Rows 324 to 375 and columns 45 to 314: the panel reaches 36 pixels to either side of the
        // middle row, and its lowest 20 rows are left out for the bar.
        for (int y = 720 / 2 - 720 / 20; y < 720 / 2 + 720 / 20 - 20; ++y)
            for (int x = 360 / 8; x < 360 * 7 / 8; ++x) {
                Uint32 p = pixels[y * 360 + x];
                // A pixel counts as light when red, green and blue are each above 200. Alpha is
                // ignored, and the bool adds 0 or 1.
                n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
            }
        return n;
    };
    // The starting value must be 0, or the count taken with the text shown would prove nothing.
    EXPECT_EQ(textPixels(), 0);
    SDK::Core::CancellationTokenSource cts;
    std::shared_ptr<char> life = std::make_shared<char>(0);
    auto run = SDK::Core::SDKTask::Run(SDK::ZAds::AdsCountDown::Play(countDown, cts.Token()), life);
    EXPECT_EQ(countDown->secondText(), "5");
    EXPECT_GT(textPixels(), 20);
    cts.Cancel();
    Step();
    EXPECT_EQ(textPixels(), 0);
}

TEST_F(AdsShowTest, RewardedCallbacksRunOnTheMainThreadAndPayOncePerShow) {
    Settings().appOpenLaunch = false;
    Settings().appOpenFollow = false;
    StartAds();
    int rewarded = 0, failed = 0;
    // Once false it stays false, so a single call on another thread is enough to fail the check
    // below.
    bool onMain = true;
    auto onRewarded = [&] {
        ++rewarded;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    };
    // Before a rewarded ad has loaded neither callback runs.
    adapter->ShowRewardedAd("Revive", onRewarded, [&] { ++failed; });
    Step(5);
    // The sum covers both callbacks: a show without a loaded ad does not run the failure callback
    // either.
    EXPECT_EQ(rewarded + failed, 0);

    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadRewardedAd().Value(); }, 400));
    adapter->ShowRewardedAd("Revive", onRewarded, [&] { ++failed; });
    ASSERT_TRUE(StepUntil([&] { return rewarded == 1; }, 120));
    EXPECT_TRUE(onMain);
    // A second reward report from the ad SDK's thread pays nothing more.
    auto shows = CallLog::Find("com.dreq.overseas.ad.entry.api.RewardedAd", "show");
    ASSERT_FALSE(shows.empty());
    // Argument 1 of the latest show is the reward callback the adapter handed to the ad SDK.
    // Keeping it lets the test report a second reward for the same show.
    auto callback = shows.back().args.at(1);
    // The thread is joined before stepping, so whatever the report hands to the main thread is
    // already waiting when the next frames run.
    std::thread([callback] { Bridge::CallProxy(callback, "onReward"); }).join();
    Step(5);
    EXPECT_EQ(rewarded, 1);
    // Both reports reached the callback and were logged; the second is stopped only before the
    // payment.
    EXPECT_EQ(LogCount("RewardCallback onReward"), 2u);
    std::size_t rewardedShows = 0;
    for (auto& c : CallLog::Find("GameAnalytics", "addAdEvent"))
        rewardedShows += c.args.at(0).AsInt() == 2 && c.args.at(1).AsInt() == 2; // Show, RewardedVideo
    // The Show event goes out with the reward report, so the repeated report brings the count to 2
    // although it pays nothing.
    EXPECT_EQ(rewardedShows, 2u);
    Sdk().CloseShownAd();

    // A failed reward runs the failure callback on the main thread and retries the load.
    Sdk().SetRewardOutcome(Bridge::Services::AdRewardOutcome::Fail);
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadRewardedAd().Value(); }, 400));
    bool failedOnMain = false;
    adapter->ShowRewardedAd("Turntable", onRewarded, [&] {
        ++failed;
        failedOnMain = std::this_thread::get_id() == mainThread;
    });
    // The count is exactly 1 because the early show without an ad left it at 0.
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }, 120));
    EXPECT_TRUE(failedOnMain);
    EXPECT_EQ(rewarded, 1);
    // At least 1, not exactly 1, as the count may have moved on by the time it is read.
    EXPECT_GE(adapter->rewardedHandler()->retryCount(), 1);
}

TEST_F(AdsShowTest, BannerSitsAtItsEdgeAndPublishesItsHeightFraction) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadBannerView().Value() > 0; }, 120));
    auto banners = Sdk().VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->gravity, 80 | 1); // bottom, centred
    // The published value is the banner's height in pixels over the window height of 720, so the
    // game can leave room for it at any resolution.
    EXPECT_FLOAT_EQ(adapter->OnLoadBannerView().Value(), static_cast<float>(banners[0]->height) / 720.0f);

    // A shown hidden banner is hidden; showing it again loads a new one.
    adapter->ShowBannerView(false);
    // Hiding is done on the UI thread, so the banner is gone only some frames after the call.
    ASSERT_TRUE(StepUntil([&] { return Sdk().VisibleBanners().empty(); }, 120));
    std::size_t loads = Loads(StandInAdKind::Banner);
    adapter->ShowBannerView(true);
    ASSERT_TRUE(StepUntil([&] { return Loads(StandInAdKind::Banner) == loads + 1; }, 120));
    ASSERT_TRUE(StepUntil([&] { return Sdk().VisibleBanners().size() == 1; }, 120));
}

TEST_F(AdsShowTest, AnExposedBannerReloadsAfterTheRefreshTimeWhileItIsShown) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadBannerView().Value() > 0; }, 120));
    std::size_t loads = Loads(StandInAdKind::Banner);
    // 30 s of unscaled time: the game speed does not hold it.
    Engine::Time::SetTimeScale(0);
    // 116 frames of 0.25 s are 29 s, one second before the refresh. The 120 normal frames allowed
    // next add 2 s and cross it.
    Step(116, 0.25);
    EXPECT_EQ(Loads(StandInAdKind::Banner), loads);
    ASSERT_TRUE(StepUntil([&] { return Loads(StandInAdKind::Banner) == loads + 1; }, 120));
    EXPECT_EQ(LogCount("LoadBannerView Refresh"), 1u);
    // The new banner replaced the old one on screen, and its exposure set the next refresh.
    ASSERT_TRUE(StepUntil(
        [&] { return Sdk().CountCalls("removeView") == 1 && Sdk().VisibleBanners().size() == 1; }, 120));
    // The size is logged once for each banner, so the second line marks the replacement as
    // measured.
    ASSERT_TRUE(StepUntil([&] { return LogCount("Template View Size") == 2; }, 120));
    // A hidden banner is not refreshed.
    adapter->ShowBannerView(false);
    // 130 frames of 0.25 s are 32.5 s, past the refresh time of a banner that is still shown.
    Step(130, 0.25);
    EXPECT_EQ(Loads(StandInAdKind::Banner), loads + 1);
}

TEST_F(AdsShowTest, BannerWorkLeftOnTheUiThreadAfterTheAdapterIsGoneDoesNothing) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadBannerView().Value() > 0; }, 120));
    // The UI thread is busy while the banner is hidden and the adapter goes away.
    std::promise<void> release;
    // A shared future can be copied, so the posted function holds its own copy to wait on.
    auto busy = release.get_future().share();
    Bridge::JavaThreads::Ui().Post([busy] { busy.wait(); });
    // The order matters: the hide queues up behind the blocked task, the adapter is destroyed
    // while it waits there, and only then is the thread released. Waiting for idle before the
    // release would never end.
    adapter->ShowBannerView(false);
    adapter.reset();
    release.set_value();
    ASSERT_TRUE(Bridge::JavaThreads::WaitIdle());
    EXPECT_EQ(Sdk().VisibleBanners().size(), 1u); // nothing ran on the adapter's behalf
}

TEST_F(AdsShowTest, HidingTheBannerBeforeItLoadsIsKept) {
    Settings().appOpenLaunch = false;
    Settings().bannerViewPosition = SDK::Core::AdPosition::Top;
    // Built by hand instead of through StartAds, because the hide has to come before Initialize.
    adapter = std::make_unique<SDK::ZOverseas::OverseasAdsAdapter>();
    adapter->ShowBannerView(false);
    adapter->Initialize();
    // The view is added even though the banner is to stay hidden, so addView marks the moment when
    // a forgotten hide would show up.
    ASSERT_TRUE(StepUntil([&] { return Sdk().CountCalls("addView") == 1; }, 120));
    Step(10);
    EXPECT_TRUE(Sdk().VisibleBanners().empty());
    // A hidden banner publishes a height of 0, so the game keeps no space free for it.
    EXPECT_EQ(adapter->OnLoadBannerView().Value(), 0.0f);
    adapter->ShowBannerView(true);
    ASSERT_TRUE(StepUntil([&] { return Sdk().VisibleBanners().size() == 1; }, 120));
    EXPECT_EQ(Sdk().VisibleBanners()[0]->gravity, 48 | 1); // top, centred
}

namespace {
using Texts = std::vector<std::string>;
// Turns the arguments into text from index from onwards, so that calls can be compared as plain
// lists. When from is at or past the end, the result is empty.
Texts TextsOf(const Bridge::JavaArgs& args, std::size_t from = 0) {
    Texts out;
    for (std::size_t i = from; i < args.size(); ++i)
        out.push_back(args[i].ToString());
    return out;
}
// One entry for each event in call order, for example 2, 6, QUARN, Banner_Show for a banner that
// was shown. Comparing whole lists also catches extra events and a wrong order.
std::vector<Texts> AdEvents() {
    std::vector<Texts> out;
    for (auto& c : CallLog::Find("GameAnalytics", "addAdEvent"))
        out.push_back(TextsOf(c.args));
    return out;
}
// Revenue, currency, format, placement and ad SDK of each exposure.
std::vector<Texts> Exposures() {
    // The first two arguments are left out of the comparison; the list starts at the revenue.
    std::vector<Texts> out;
    for (auto& c : CallLog::Find("com.zintu.track.TrackUtils", "trackAdExposeRevenue"))
        out.push_back(TextsOf(c.args, 2));
    return out;
}
} // namespace

TEST_F(AdsShowTest, ShowsClicksAndExposuresReportTheirTypeAndPlacement) {
    Settings().appOpenBefore = false; // the launch ad waits; the case below shows it
    Settings().appOpenFollow = false;
    Settings().adSdk = SDK::Core::AdSdk::QUARN;
    StartAds();
    auto allLoaded = [&] {
        return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Loaded &&
               adapter->OnLoadInterstitialAd().Value() && adapter->OnLoadRewardedAd().Value() &&
               adapter->OnLoadBannerView().Value() > 0;
    };
    // All four formats are awaited so that the events of the start-up are complete before they are
    // compared.
    ASSERT_TRUE(StepUntil(allLoaded, 120));
    // The banner reports its show by itself as soon as it appears; the other formats are loaded by
    // now but report nothing until they are shown.
    EXPECT_EQ(AdEvents(), (std::vector<Texts>{{"2", "6", "QUARN", "Banner_Show"}}));
    EXPECT_EQ(Exposures(), (std::vector<Texts>{{"0", "USD", "Banner", "", "QUARN"}}));
    auto bannerListeners = CallLog::Find("com.dreq.overseas.ad.api.template.TemplateAd", "setAdListener");
    ASSERT_EQ(bannerListeners.size(), 1u);
    // Fetched now, because the log is cleared before each case and the banner click case still
    // needs the listener.
    auto bannerListener = bannerListeners[0].args.at(0);

    // The ad is clicked while it is open and then closed, with three frames after each for the
    // reports to reach the main thread. A failing ASSERT in here ends only this lambda, not the
    // test.
    auto showClickClose = [&](const std::function<void()>& show) {
        show();
        ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown() && Sdk().CloseButtonVisible(); }, 120));
        Sdk().ClickShownAd();
        Step(3);
        Sdk().CloseShownAd();
        Step(3);
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<Texts> events, exposures;
    };
    const Case cases[] = {
        {"interstitial",
         [&] { showClickClose([&] { adapter->ShowInterstitialAd("Menu"); }); },
         {{"2", "4", "QUARN", "Menu"}, {"1", "4", "QUARN", "Menu"}},
         {{"0", "USD", "Interstitial", "Menu", "QUARN"}}},
        // A rewarded ad reports its show when it pays.
        {"rewarded",
         [&] {
             showClickClose([&] {
                 adapter->ShowRewardedAd(
                     "Revive", [] {}, nullptr);
             });
         },
         {{"2", "2", "QUARN", "Revive"}, {"1", "2", "QUARN", "Revive"}},
         {{"0", "USD", "Rewarded", "Revive", "QUARN"}}},
        {"rewarded, reward fails",
         [&] {
             // A failed reward reports event 3 in place of 2, while the click and the exposure are
             // reported as usual. The outcome is set back afterwards so that later cases are not
             // affected.
             Sdk().SetRewardOutcome(Bridge::Services::AdRewardOutcome::Fail);
             showClickClose([&] {
                 adapter->ShowRewardedAd(
                     "Turntable", [] {}, [] {});
             });
             Sdk().SetRewardOutcome(Bridge::Services::AdRewardOutcome::Reward);
         },
         {{"3", "2", "QUARN", "Turntable"}, {"1", "2", "QUARN", "Turntable"}},
         {{"0", "USD", "Rewarded", "Turntable", "QUARN"}}},
        {"app-open",
         [&] { showClickClose([&] { adapter->ShowAppOpenAd(); }); },
         {{"2", "7", "QUARN", "AppOpen_Show"}, {"1", "7", "QUARN", "AppOpen_Clicked"}},
         {{"0", "USD", "App Open", "", "QUARN"}}},
        {"banner click",
         [&] {
             // The click comes from another thread, as ad SDK reports do. It sends a click event
             // but no second exposure.
             std::thread([&] { Bridge::CallProxy(bannerListener, "onAdClick"); }).join();
             Step(3);
         },
         {{"1", "6", "QUARN", "Banner_Clicked"}},
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before used up its ad, and after a failed reward the next load waits for the
        // retry delay, hence the limit of 400 frames.
        ASSERT_TRUE(StepUntil(
            [&] { return adapter->OnLoadInterstitialAd().Value() && adapter->OnLoadRewardedAd().Value(); },
            400));
        // Cleared after the wait, so that calls made while reloading are not counted for this
        // case.
        CallLog::Clear();
        c.run();
        EXPECT_EQ(AdEvents(), c.events);
        EXPECT_EQ(Exposures(), c.exposures);
    }
}

TEST_F(AdsShowTest, ShowsWithoutAnAdReportAFailedShowOfTheirType) {
    Settings().appOpenLaunch = false;
    Settings().adSdk = SDK::Core::AdSdk::QUARN;
    for (auto kind : {StandInAdKind::Banner, StandInAdKind::Interstitial, StandInAdKind::Rewarded})
        Sdk().SetLoadOutcome(kind, AdLoadOutcome::NoFill);
    StartAds();
    // The banner needs no show call: its failed load alone reports a failed show. This is compared
    // before the loop clears the log.
    ASSERT_TRUE(StepUntil([&] { return adapter->bannerHandler()->retryCount() == 1; }, 120));
    EXPECT_EQ(AdEvents(), (std::vector<Texts>{{"3", "6", "QUARN", "Banner_FailedShow"}}));
    struct Case {
        std::function<void()> show;
        Texts event;
    };
    const Case cases[] = {
        {[&] { adapter->ShowAppOpenAd(); }, {"3", "7", "QUARN", "AppOpen_FailedShow"}},
        {[&] { adapter->ShowInterstitialAd("Menu"); }, {"3", "4", "QUARN", "Menu"}},
        {[&] {
             adapter->ShowRewardedAd(
                 "Revive", [] {}, [] {});
         },
         {"3", "2", "QUARN", "Revive"}},
    };
    for (auto& c : cases) {
        // Element 3 is the placement, which differs in each case and so names the one that failed.
        SCOPED_TRACE(c.event[3]);
        CallLog::Clear();
        c.show();
        Step(3);
        EXPECT_EQ(AdEvents(), (std::vector<Texts>{c.event}));
        // An ad that never appeared must not be reported as an exposure.
        EXPECT_TRUE(Exposures().empty());
    }
}

// The same set-up without a window, which leaves the content view behind the banner without a
// height.
class AdsNoWindowTest : public AdsFixture {
protected:
    AdsNoWindowTest() : AdsFixture(false) {}
};

TEST_F(AdsNoWindowTest, BannerOverAContentViewOfNoHeightHasHeightZero) {
    Settings().appOpenLaunch = false;
    StartAds();
    // The log line is awaited, not the value: 0 is both the expected result and the value before
    // any banner is measured.
    ASSERT_TRUE(StepUntil([&] { return LogCount("Template View Size") > 0; }, 120));
    float h = adapter->OnLoadBannerView().Value();
    // Dividing by a view height of 0 could give NaN, which would spread through the layout of code
    // that uses the fraction. Checking it separately tells that case from a merely wrong height.
    EXPECT_FALSE(std::isnan(h));
    EXPECT_EQ(h, 0.0f);
}

TEST_F(AdsShowTest, ScreenshotOfAnInterstitialOverTheBanner) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil(
        [&] { return adapter->OnLoadInterstitialAd().Value() && !Sdk().VisibleBanners().empty(); }, 120));
    // The pictures go to the system's temporary folder for a person to look at; the test itself
    // only checks that they could be saved.
    auto dir = std::filesystem::temp_directory_path() / "quietblade-ads";
    std::filesystem::create_directories(dir);
    // One more frame, so that the banner is drawn before the picture is taken.
    Step();
    ASSERT_TRUE(app->SaveScreenshot((dir / "banner.png").string()));
    adapter->ShowInterstitialAd("");
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
    Step();
    ASSERT_TRUE(app->SaveScreenshot((dir / "interstitial.png").string()));
    // The close button is hit by the pointer (screen pixels, y up).
    Engine::Input::InjectPointerDown({360 - 40, 720 - 60});
    // With y pointing up, the press at 320, 660 is 40 pixels from the right edge and 60 below the
    // top. The frame between press and release lets the press be seen before it ends.
    Step();
    Engine::Input::InjectPointerUp({360 - 40, 720 - 60});
    ASSERT_TRUE(StepUntil([&] { return !Sdk().OverlayShown(); }, 60));
}

} // namespace AdsTests
