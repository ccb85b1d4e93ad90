#pragma once
// The one door through which the game reaches the SDK: it starts the SDK before the first scene,
// owns the single ad adapter (always the overseas one) and forwards every ad call to it, passes
// analytics, level-tracking and track-event calls on, and holds the native icon ad's observable
// reward. Ad calls do nothing before Initialize has made the adapter. Main thread.
#include "GameSDK/SDK.Ads/AdsCore.h"
#include "GameSDK/SDK.Core/Observable/BindableProperty.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <functional>
#include <memory>
#include <string>

namespace SDK::ZAds {
class IAdsAdapter;
}

namespace SDK::Runtime {

class SDKManager {
public:
    // Start-up: analytics, then the ad adapter and its initialisation. Runs once; later calls do
    // nothing. Errors are caught and logged.
    static void Initialize();

    static ZAds::IAdsAdapter* Adapter();

    // The adapter's observable states; absent (null) before Initialize.
    static Core::BindableProperty<bool>* OnAppLoaded();
    static const Core::IReadonlyBindableProperty<Core::AdLoadState>* OnLoadAppOpenAd();
    static const Core::IReadonlyBindableProperty<float>* OnLoadBannerView();
    static const Core::IReadonlyBindableProperty<bool>* OnLoadInterstitialAd();
    static const Core::IReadonlyBindableProperty<bool>* OnLoadRewardedAd();

    static void ShowAppOpenAd();
    static void ShowBannerView(bool visible);
    static void ShowInterstitialAd(const std::string& adPlacement = "");
    static void PlayInterstitialAd();
    static void StopInterstitialAd();
    // onRewarded once the reward is earned, onFailed when the show fails, onClosed when the shown
    // ad is closed, rewarded or not; main thread. Without a loaded ad none runs.
    static void ShowRewardedAd(const std::string& adPlacement, std::function<void()> onRewarded,
                               std::function<void()> onFailed = nullptr,
                               std::function<void()> onClosed = nullptr);

    static void NewDesignEvent(const std::string& eventName);
    static void NewProgressionEvent(int level, Core::GAProgressionStatus status);
    static void NewProgressionEvent(int level, const std::string& stage, Core::GAProgressionStatus status);
    static void TrackGameLevel(int levelNumber, Core::LevelStatus status);
    static void TrackGameLevel(const std::string& levelNumber, Core::LevelStatus status);
    static void TrackEvent(Core::AppTrackEventName eventName);

    // The reward the native icon ad pays; 0 until it has paid.
    static Core::BindableProperty<int>& OnQuarnRewarded();

    // Drops the adapter (tests); the next Initialize makes a new one.
    static void Reset();
};

} // namespace SDK::Runtime
