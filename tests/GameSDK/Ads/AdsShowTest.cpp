// Showing ads through the stand-in ad SDK: the launch and resume app-open rules, the timed
// interstitial with its count-down, rewarded callbacks on the main thread, and the banner.
#include <cmath>
#include <filesystem>
#include <thread>
#include "Bridge/Java/AndroidJavaProxy.h"
#include "GameSDK/Ads/AdsFixture.h"
#include "GameSDK/SDK.Ads/AdsCountDown.h"
#include "Engine/Input/Input.h"

namespace AdsTests {

using Bridge::CallLog;

class AdsShowTest : public AdsFixture {};

TEST_F(AdsShowTest, LaunchAppOpenShowsWhenLoadedAndTheHandlerComesAfterItsClose) {
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
    EXPECT_EQ(Sdk().OverlayKind(), StandInAdKind::AppOpen);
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
    Step(400);
    EXPECT_FALSE(log.ContainsWarning("AppOpen Launch Timeout"));
    EXPECT_GT(Loads(StandInAdKind::AppOpen), 20u);
    Engine::Time::SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return log.ContainsWarning("AppOpen Launch Timeout"); }, 400));
    EXPECT_FALSE(Sdk().OverlayShown());
    ASSERT_TRUE(StepUntil([&] { return adapter->appOpenHandler() != nullptr; }, 120));
}

TEST_F(AdsShowTest, LaunchAppOpenWaitsForTheGameWhenItMayNotShowBefore) {
    Settings().appOpenBefore = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Loaded; }, 120));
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
    EXPECT_EQ(LogCount("ShowAppOpenAd"), 1u);
}

TEST_F(AdsShowTest, ResumeShowsALoadedAppOpenAd) {
    Settings().appOpenLaunch = true;
    Settings().appOpenBefore = false; // keep the launch ad back
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadAppOpenAd().Value() == AdLoadState::Loaded; }, 120));
    adapter->OnAppStateChanged(SDK::Core::AppState::Foreground);
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
}

TEST_F(AdsShowTest, TimedInterstitialPlaysTheCountDownAfterGameTimeThenShows) {
    Settings().appOpenLaunch = false;
    Settings().appOpenFollow = false;
    auto* countDown = SDK::ZAds::AdsCountDown::CreatePersistent();
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(SDK::ZAds::AdsCountDown::CreatePersistent(), countDown);
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadInterstitialAd().Value(); }, 120));
    adapter->PlayInterstitialAd();
    adapter->PlayInterstitialAd(); // a restart ends the first wait
    Step(2);
    EXPECT_EQ(LogCount("StopInterstitialAd"), 1u);

    Engine::Time::SetTimeScale(0);
    Step(300, 0.25); // 75 s of paused game time
    EXPECT_EQ(countDown->alpha(), 0.0f);
    Engine::Time::SetTimeScale(1);
    Step(216, 0.25); // 54 s
    EXPECT_EQ(countDown->alpha(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return countDown->alpha() == 1.0f; }, 90)); // 55 s
    EXPECT_EQ(countDown->secondText(), "5");
    // The count-down runs on unscaled time, also at game speed 0.
    Engine::Time::SetTimeScale(0);
    Step(12, 0.25);
    EXPECT_EQ(countDown->secondText(), "2");
    EXPECT_FALSE(Sdk().OverlayShown());
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 200));
    EXPECT_EQ(countDown->alpha(), 0.0f);
    EXPECT_EQ(Sdk().OverlayKind(), StandInAdKind::Interstitial);
    // Closing restarts the loop.
    Sdk().CloseShownAd();
    ASSERT_TRUE(StepUntil([&] { return LogCount("PlayInterstitialAd") >= 4; }, 120));
    adapter->StopInterstitialAd();
    EXPECT_FALSE(adapter->InterstitialLoopRunning());
}

TEST_F(AdsShowTest, CountDownOfZeroShowsOneFrameAndCancellingHidesIt) {
    auto* countDown = SDK::ZAds::AdsCountDown::CreatePersistent();
    countDown->SetDuration(0);
    SDK::Core::CancellationTokenSource cts;
    std::shared_ptr<char> life = std::make_shared<char>(0);
    auto run = SDK::Core::SDKTask::Run(SDK::ZAds::AdsCountDown::Play(countDown, cts.Token()), life);
    EXPECT_EQ(countDown->alpha(), 1.0f);
    EXPECT_EQ(countDown->secondText(), "0");
    Step();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(countDown->alpha(), 0.0f);

    countDown->SetDuration(5);
    auto again = SDK::Core::SDKTask::Run(SDK::ZAds::AdsCountDown::Play(countDown, cts.Token()), life);
    Step(10);
    cts.Cancel();
    Step();
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(countDown->alpha(), 0.0f);
}

TEST_F(AdsShowTest, RewardedCallbacksRunOnTheMainThreadAndPayOncePerShow) {
    Settings().appOpenLaunch = false;
    Settings().appOpenFollow = false;
    StartAds();
    int rewarded = 0, failed = 0;
    bool onMain = true;
    auto onRewarded = [&] {
        ++rewarded;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    };
    // Before a rewarded ad has loaded neither callback runs.
    adapter->ShowRewardedAd("Revive", onRewarded, [&] { ++failed; });
    Step(5);
    EXPECT_EQ(rewarded + failed, 0);

    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadRewardedAd().Value(); }, 400));
    adapter->ShowRewardedAd("Revive", onRewarded, [&] { ++failed; });
    ASSERT_TRUE(StepUntil([&] { return rewarded == 1; }, 120));
    EXPECT_TRUE(onMain);
    // A second reward report from the ad SDK's thread pays nothing more.
    auto shows = CallLog::Find("com.dreq.overseas.ad.entry.api.RewardedAd", "show");
    ASSERT_FALSE(shows.empty());
    auto callback = shows.back().args.at(1);
    std::thread([callback] { Bridge::CallProxy(callback, "onReward"); }).join();
    Step(5);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(LogCount("RewardCallback onReward"), 2u);
    Sdk().CloseShownAd();

    // A failed reward runs the failure callback on the main thread and retries the load.
    Sdk().SetRewardOutcome(Bridge::Services::AdRewardOutcome::Fail);
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadRewardedAd().Value(); }, 400));
    bool failedOnMain = false;
    adapter->ShowRewardedAd("Turntable", onRewarded, [&] {
        ++failed;
        failedOnMain = std::this_thread::get_id() == mainThread;
    });
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }, 120));
    EXPECT_TRUE(failedOnMain);
    EXPECT_EQ(rewarded, 1);
    EXPECT_GE(adapter->rewardedHandler()->retryCount(), 1);
}

TEST_F(AdsShowTest, BannerSitsAtItsEdgeAndPublishesItsHeightFraction) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadBannerView().Value() > 0; }, 120));
    auto banners = Sdk().VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->gravity, 80 | 1); // bottom, centred
    EXPECT_FLOAT_EQ(adapter->OnLoadBannerView().Value(), static_cast<float>(banners[0]->height) / 720.0f);

    // A shown hidden banner is hidden; showing it again loads a new one.
    adapter->ShowBannerView(false);
    ASSERT_TRUE(StepUntil([&] { return Sdk().VisibleBanners().empty(); }, 120));
    std::size_t loads = Loads(StandInAdKind::Banner);
    adapter->ShowBannerView(true);
    ASSERT_TRUE(StepUntil([&] { return Loads(StandInAdKind::Banner) == loads + 1; }, 120));
    ASSERT_TRUE(StepUntil([&] { return Sdk().VisibleBanners().size() == 1; }, 120));
}

TEST_F(AdsShowTest, HidingTheBannerBeforeItLoadsIsKept) {
    Settings().appOpenLaunch = false;
    Settings().bannerViewPosition = SDK::Core::AdPosition::Top;
    adapter = std::make_unique<SDK::ZOverseas::OverseasAdsAdapter>();
    adapter->ShowBannerView(false);
    adapter->Initialize();
    ASSERT_TRUE(StepUntil([&] { return Sdk().CountCalls("addView") == 1; }, 120));
    Step(10);
    EXPECT_TRUE(Sdk().VisibleBanners().empty());
    EXPECT_EQ(adapter->OnLoadBannerView().Value(), 0.0f);
    adapter->ShowBannerView(true);
    ASSERT_TRUE(StepUntil([&] { return Sdk().VisibleBanners().size() == 1; }, 120));
    EXPECT_EQ(Sdk().VisibleBanners()[0]->gravity, 48 | 1); // top, centred
}

class AdsNoWindowTest : public AdsFixture {
protected:
    AdsNoWindowTest() : AdsFixture(false) {}
};

TEST_F(AdsNoWindowTest, BannerOverAContentViewOfNoHeightHasHeightZero) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return LogCount("Template View Size") > 0; }, 120));
    float h = adapter->OnLoadBannerView().Value();
    EXPECT_FALSE(std::isnan(h));
    EXPECT_EQ(h, 0.0f);
}

TEST_F(AdsShowTest, ScreenshotOfAnInterstitialOverTheBanner) {
    Settings().appOpenLaunch = false;
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return adapter->OnLoadInterstitialAd().Value() && !Sdk().VisibleBanners().empty(); }, 120));
    auto dir = std::filesystem::temp_directory_path() / "quietblade-ads";
    std::filesystem::create_directories(dir);
    Step();
    ASSERT_TRUE(app->SaveScreenshot((dir / "banner.png").string()));
    adapter->ShowInterstitialAd("");
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
    Step();
    ASSERT_TRUE(app->SaveScreenshot((dir / "interstitial.png").string()));
    // The close button is hit by the pointer (screen pixels, y up).
    Engine::Input::InjectPointerDown({360 - 40, 720 - 60});
    Step();
    Engine::Input::InjectPointerUp({360 - 40, 720 - 60});
    ASSERT_TRUE(StepUntil([&] { return !Sdk().OverlayShown(); }, 60));
}

} // namespace AdsTests
