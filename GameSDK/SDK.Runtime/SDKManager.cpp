/*
 * Forwards the game's static calls to one file-level ad adapter and to the analytics and tracking
 * helpers. Initialize starts analytics, then fills the adapter pointer; ad functions test that
 * pointer on each call, so before Initialize a show request is dropped and a state query gives
 * null. Analytics and level tracking do not depend on the adapter.
 */
#include "GameSDK/SDK.Runtime/SDKManager.h"

#include "Engine/Core/Time.h"
#include "GameSDK/SDK.Ads/IAdsAdapter.h"
#include "GameSDK/SDK.Ads/OverseasAdsAdapter.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/Track/AppTrackEventUtils.h"
#include "GameSDK/SDK.Runtime/ZGameAnalytics/GameAnalyticsUtils.h"
#include "GameSDK/SDK.Runtime/ZTrack/TrackUtils.h"
#include <sstream>

namespace SDK::Runtime {

using namespace SDK::Core;

namespace {
std::unique_ptr<ZAds::IAdsAdapter> adsAdapter;
}

void SDKManager::Initialize() {
    // The adapter pointer is the only mark of a finished start. If constructing the adapter
    // throws, the pointer stays null and a later Initialize goes through the whole start again,
    // analytics included.
    if (adsAdapter) return;
    std::ostringstream now;
    now << Engine::Time::time();
    SDKDebug::Log("SDKManager Initialize " + now.str());
    ZGameAnalytics::GameAnalyticsUtils::Initialize();
    try {
        // The pointer is set before the adapter's own Initialize runs, so when that call throws
        // the adapter is kept and still receives forwarded calls.
        adsAdapter = std::make_unique<ZOverseas::OverseasAdsAdapter>();
        adsAdapter->Initialize();
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("SDKManager Initialize ") + e.what());
    }
}

ZAds::IAdsAdapter* SDKManager::Adapter() {
    return adsAdapter.get();
}

BindableProperty<bool>* SDKManager::OnAppLoaded() {
    // This points into the adapter itself, as the four getters below do, so it must not be used
    // after Reset.
    return adsAdapter ? &adsAdapter->OnAppLoaded() : nullptr;
}
const IReadonlyBindableProperty<AdLoadState>* SDKManager::OnLoadAppOpenAd() {
    return adsAdapter ? &adsAdapter->OnLoadAppOpenAd() : nullptr;
}
const IReadonlyBindableProperty<float>* SDKManager::OnLoadBannerView() {
    return adsAdapter ? &adsAdapter->OnLoadBannerView() : nullptr;
}
const IReadonlyBindableProperty<bool>* SDKManager::OnLoadInterstitialAd() {
    return adsAdapter ? &adsAdapter->OnLoadInterstitialAd() : nullptr;
}
const IReadonlyBindableProperty<bool>* SDKManager::OnLoadRewardedAd() {
    return adsAdapter ? &adsAdapter->OnLoadRewardedAd() : nullptr;
}

void SDKManager::ShowAppOpenAd() {
    if (adsAdapter) adsAdapter->ShowAppOpenAd();
}
void SDKManager::ShowBannerView(bool visible) {
    if (adsAdapter) adsAdapter->ShowBannerView(visible);
}
void SDKManager::ShowInterstitialAd(const std::string& adPlacement) {
    if (adsAdapter) adsAdapter->ShowInterstitialAd(adPlacement);
}
void SDKManager::PlayInterstitialAd() {
    if (adsAdapter) adsAdapter->PlayInterstitialAd();
}
void SDKManager::StopInterstitialAd() {
    if (adsAdapter) adsAdapter->StopInterstitialAd();
}
void SDKManager::ShowRewardedAd(const std::string& adPlacement, std::function<void()> onRewarded,
                                std::function<void()> onFailed, std::function<void()> onClosed) {
    // Without an adapter the three callbacks are dropped unrun, so a caller must not wait for
    // onFailed or onClosed in that case.
    if (adsAdapter)
        adsAdapter->ShowRewardedAd(adPlacement, std::move(onRewarded), std::move(onFailed),
                                   std::move(onClosed));
}

void SDKManager::NewDesignEvent(const std::string& eventName) {
    ZGameAnalytics::GameAnalyticsUtils::NewDesignEvent(eventName);
}
void SDKManager::NewProgressionEvent(int level, GAProgressionStatus status) {
    ZGameAnalytics::GameAnalyticsUtils::NewProgressionEvent(level, status);
}
void SDKManager::NewProgressionEvent(int level, const std::string& stage, GAProgressionStatus status) {
    ZGameAnalytics::GameAnalyticsUtils::NewProgressionEvent(level, stage, status);
}
void SDKManager::TrackGameLevel(int levelNumber, LevelStatus status) {
    ZTrack::TrackUtils::TrackGameLevel(std::to_string(levelNumber), status);
}
void SDKManager::TrackGameLevel(const std::string& levelNumber, LevelStatus status) {
    ZTrack::TrackUtils::TrackGameLevel(levelNumber, status);
}
void SDKManager::TrackEvent(AppTrackEventName eventName) {
    // Caught here so that a tracking failure cannot reach the game; the analytics and level calls
    // above have their own handlers further down.
    try {
        AppTrackEventUtils::TrackEvent(eventName);
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("SDKManager TrackEvent ") + e.what());
    }
}

BindableProperty<int>& SDKManager::OnQuarnRewarded() {
    // Made on first use and separate from the adapter: the same object is returned before
    // Initialize and after Reset, so its subscribers and value outlast the adapter.
    static BindableProperty<int> reward(0);
    return reward;
}

void SDKManager::Reset() {
    adsAdapter.reset();
}

} // namespace SDK::Runtime
