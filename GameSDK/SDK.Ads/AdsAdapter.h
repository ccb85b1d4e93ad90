#pragma once
// Base of the ad adapter: everything that does not depend on the ad network. It owns the
// observable load states, one load handler per format (load, fixed-delay retry, reload after
// close), the launch flow of the app-open ad with its time-out, the app-open ad on return to the
// foreground and the timed interstitial with its count-down overlay. A concrete adapter supplies
// the load, show and destroy operations and reports the ad SDK's answers to the handlers.
//
// Everything here runs on the main thread; the concrete adapter hands the ad SDK's callbacks over
// before they reach a handler or a state.
#include "Engine/Scene/Routine.h"
#include "GameSDK/SDK.Ads/AdsLoadHandler.h"
#include "GameSDK/SDK.Ads/IAdsAdapter.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace SDK::ZAds {

class AdsAdapter : public IAdsAdapter {
public:
    AdsAdapter();
    ~AdsAdapter() override;
    AdsAdapter(const AdsAdapter&) = delete;
    AdsAdapter& operator=(const AdsAdapter&) = delete;

    bool Initialized() const { return _initialized; }
    // Only the first change to true has an effect: it starts the ad loads.
    void SetInitialized(bool value);

    Core::BindableProperty<bool>& OnAppLoaded() override { return _onAppLoaded; }
    const Core::IReadonlyBindableProperty<Core::AdLoadState>& OnLoadAppOpenAd() const override {
        return _onLoadAppOpenAd;
    }
    const Core::IReadonlyBindableProperty<float>& OnLoadBannerView() const override {
        return _onLoadBannerView;
    }
    const Core::IReadonlyBindableProperty<bool>& OnLoadInterstitialAd() const override {
        return _onLoadInterstitialAd;
    }
    const Core::IReadonlyBindableProperty<bool>& OnLoadRewardedAd() const override {
        return _onLoadRewardedAd;
    }

    void PlayInterstitialAd() override;
    void StopInterstitialAd() override;
    // True while the timed interstitial runs (from PlayInterstitialAd until StopInterstitialAd).
    bool InterstitialLoopRunning() const { return _interstitialCts.has_value(); }

    void OnAppStateChanged(Core::AppState state);

    // The network-specific operations.
    virtual void LoadAppOpenAd() = 0;
    virtual void DestroyAppOpenAd() = 0;
    virtual void LoadBannerView() = 0;
    virtual void DestroyBannerView() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void DestroyInterstitialAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void DestroyRewardedAd() = 0;

    // The handlers, for the concrete adapter and for tests; null until made.
    AdsLoadHandler* appOpenHandler() const { return _appOpenHandler.get(); }
    AdsLoadHandler* bannerHandler() const { return _bannerHandler.get(); }
    AdsLoadHandler* interstitialHandler() const { return _interstitialHandler.get(); }
    AdsLoadHandler* rewardedHandler() const { return _rewardedHandler.get(); }

protected:
    // "Follow": an app-open ad after another full-screen ad closes, when the settings allow it.
    void Follow();
    // "Replay": restarts the timed interstitial when it runs.
    void Replay();

    bool _initialized = false;
    Core::BindableProperty<bool> _onAppLoaded{false};
    Core::BindableProperty<Core::AdLoadState> _onLoadAppOpenAd{Core::AdLoadState::None};
    Core::BindableProperty<float> _onLoadBannerView{0.0f};
    Core::BindableProperty<bool> _onLoadInterstitialAd{false};
    Core::BindableProperty<bool> _onLoadRewardedAd{false};
    std::unique_ptr<AdsLoadHandler> _appOpenHandler, _bannerHandler, _interstitialHandler, _rewardedHandler;
    std::string _appOpenAdPlacement;            // never set: app-open events carry no placement
    std::atomic<bool> _bannerViewVisible{true}; // also written on the Android UI thread
    std::string _bannerViewPlacement;           // never set: banner events carry no placement
    std::optional<Core::CancellationTokenSource> _interstitialCts;
    std::string _interstitialAdPlacement;
    std::string _rewardedAdPlacement;
    // The failure and closed callbacks of the rewarded show on screen; each runs at most once.
    std::function<void()> _rewardedOnFailed;
    std::function<void()> _rewardedOnClosed;
    std::shared_ptr<char> _life = std::make_shared<char>(0); // the adapter's routines end with it

private:
    Engine::Routine InitAppOpenAd();
    Engine::Routine InterstitialWait(Core::CancellationToken token);
};

} // namespace SDK::ZAds
