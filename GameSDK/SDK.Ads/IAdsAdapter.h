#pragma once
// The one ad adapter as the SDK facade (SDKManager) holds and calls it: the observable ad states
// the game and the panel fitter read, and the show calls. The only adapter is
// SDK::ZOverseas::OverseasAdsAdapter.
#include "GameSDK/SDK.Ads/AdsCore.h"
#include <functional>
#include <string>

namespace SDK::ZAds {

class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;
    virtual void Initialize() = 0;
    // The host game may set it true once it has loaded; the launch app-open ad may wait for it.
    virtual Core::BindableProperty<bool>& OnAppLoaded() = 0;
    virtual const Core::IReadonlyBindableProperty<Core::AdLoadState>& OnLoadAppOpenAd() const = 0;
    virtual void ShowAppOpenAd() = 0;
    // Height of the shown banner as a fraction of the app's content height; 0 until one shows.
    virtual const Core::IReadonlyBindableProperty<float>& OnLoadBannerView() const = 0;
    virtual void ShowBannerView(bool visible) = 0;
    virtual const Core::IReadonlyBindableProperty<bool>& OnLoadInterstitialAd() const = 0;
    virtual void ShowInterstitialAd(const std::string& adPlacement) = 0;
    // Starts (or restarts) and stops the timed interstitial.
    virtual void PlayInterstitialAd() = 0;
    virtual void StopInterstitialAd() = 0;
    virtual const Core::IReadonlyBindableProperty<bool>& OnLoadRewardedAd() const = 0;
    // onRewarded runs once the user has earned the reward, onFailed when a started show fails,
    // onClosed when the shown ad is closed (after the reward, if one was earned); all on the main
    // thread. Without a loaded ad none runs.
    virtual void ShowRewardedAd(const std::string& adPlacement, std::function<void()> onRewarded,
                                std::function<void()> onFailed, std::function<void()> onClosed = nullptr) = 0;
};

} // namespace SDK::ZAds
