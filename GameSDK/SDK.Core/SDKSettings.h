#pragma once
// The SDK's settings asset: the ad SDK's name, ad ids, the timings of the app-open, banner,
// interstitial and native icon ads, the retry delay of ad loads and the track-event table. It is
// the JSON asset "Assets/GameSDK/Resources/SDKSettings.json" (the asset named "SDKSettings"),
// loaded on first use and cached for the run; fields the asset leaves out keep the defaults
// below. Two settings follow remote configuration (RemoteConfigsUpdate): "AppOpenFollow" and
// "QuarnCountdown". The SDK reads the fields directly; load it on the main thread first.
#include "GameSDK/SDK.Core/AppTrackEvent.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace SDK::Core {

class SDKSettings {
public:
    static constexpr const char* Extension = ".asset";
    static constexpr const char* kAssetPath = "Assets/GameSDK/Resources/SDKSettings.json";

    // The cached asset; null when it cannot be loaded (logged; the next call tries again).
    static SDKSettings* Instance();
    // Tests and tools: use this settings object from now on (null forgets the cache).
    static void SetInstance(std::unique_ptr<SDKSettings> settings);
    // Reads the fields that the JSON object gives; a field of the wrong type is logged and keeps
    // its value.
    static std::unique_ptr<SDKSettings> FromJson(const nlohmann::json& json, const std::string& source);

    ::SDK::Core::AdSdk adSdk = ::SDK::Core::AdSdk::None;
    bool launcher = false;
    bool admobTest = false;
    static constexpr const char* admobTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* admobTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* admobTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
    static constexpr const char* admobTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    std::string admobAppId;
    std::string admobBannerId, admobRewardedId, admobAppOpenId, admobInterstitialId;
    bool overseasDebugLog = false;
    std::string overseasAppId;
    std::string overseasBannerId;
    std::string overseasRewardedId;
    std::string overseasAppOpenId;
    std::string overseasInterstitialId;
    std::string overseasAdmobAppId;
    std::string quarnAppId;
    std::string quarnAdsId;
    int quarnCountdown = 60;
    int quarnMinReward = 100;
    int quarnAddReward = 100;
    int quarnMaxReward = 1000;
    std::string gameAnalyticsGameKey, gameAnalyticsGameSecret;
    std::string adjustAppToken;
    ::SDK::Core::AdjustEnvironment adjustEnvironment = ::SDK::Core::AdjustEnvironment::Sandbox;
    AdjustLogLevel adjustLogLevel = AdjustLogLevel::Verbose;
    std::string adjustDefaultTracker;
    bool adjustDefaultTrackerEnable = false;
    std::string facebookAppName, facebookAppId, facebookClientToken;
    bool appOpenBefore = true;
    bool appOpenLaunch = true;
    int appOpenLaunchCountdown = 5;
    bool appOpenResume = true;
    bool appOpenFollow = true;
    bool bannerViewVisible = true;
    int bannerRefreshCountdown = 30;
    ::SDK::Core::AdPosition bannerViewPosition = ::SDK::Core::AdPosition::Bottom;
    int interstitialLoopCountdown = 60;
    int retryDelay = 3;
    std::vector<AppTrackEvent> appTrackEvents;
    // The native icon ad's exchange: the bid endpoints (scheme and host; "/union/v2/list" is
    // added) for region "IN" and for every other region, and the public-address echo service.
    // A value without a scheme is taken as https; plain http only when a value names it.
    std::string quarnEndpointIndia = "https://in.native.quarn-exchange.example";
    std::string quarnEndpointOther = "https://native.quarn-exchange.example";
    std::string quarnIpEchoUrl = "https://ip.quarn-exchange.example/";
    // Also log the bid request and answer whole (advertising id and address still masked).
    bool quarnDebugLog = false;

    // Read-only views of the fields, one per field. The SDK reads the fields themselves; these
    // are for code outside it.
    // The ad SDK's name as text ("None", "Max", "Admob", "QUARN", "Other").
    std::string AdSdk() const { return ToString(adSdk); }
    bool Launcher() const { return launcher; }
    bool AdmobTest() const { return admobTest; }
    const std::string& AdmobAppId() const { return admobAppId; }
    // The published test unit while admobTest is set.
    std::string AdmobBannerId() const { return admobTest ? admobTestBannerId : admobBannerId; }
    std::string AdmobRewardedId() const { return admobTest ? admobTestRewardedId : admobRewardedId; }
    std::string AdmobAppOpenId() const { return admobTest ? admobTestAppOpenId : admobAppOpenId; }
    std::string AdmobInterstitialId() const {
        return admobTest ? admobTestInterstitialId : admobInterstitialId;
    }
    bool OverseasDebugLog() const { return overseasDebugLog; }
    const std::string& OverseasAppId() const { return overseasAppId; }
    const std::string& OverseasBannerId() const { return overseasBannerId; }
    const std::string& OverseasRewardedId() const { return overseasRewardedId; }
    const std::string& OverseasAppOpenId() const { return overseasAppOpenId; }
    const std::string& OverseasInterstitialId() const { return overseasInterstitialId; }
    const std::string& OverseasAdmobAppId() const { return overseasAdmobAppId; }
    const std::string& QuarnAppId() const { return quarnAppId; }
    const std::string& QuarnAdsId() const { return quarnAdsId; }
    int QuarnCountdown() const { return quarnCountdown; }
    int QuarnMinReward() const { return quarnMinReward; }
    int QuarnAddReward() const { return quarnAddReward; }
    int QuarnMaxReward() const { return quarnMaxReward; }
    const std::string& GameAnalyticsGameKey() const { return gameAnalyticsGameKey; }
    const std::string& GameAnalyticsGameSecret() const { return gameAnalyticsGameSecret; }
    const std::string& AdjustAppToken() const { return adjustAppToken; }
    ::SDK::Core::AdjustEnvironment AdjustEnvironment() const { return adjustEnvironment; }
    AdjustLogLevel AdAdjustLogLevel() const { return adjustLogLevel; }
    const std::string& AdjustDefaultTracker() const { return adjustDefaultTracker; }
    bool AdjustDefaultTrackerEnable() const { return adjustDefaultTrackerEnable; }
    const std::string& FacebookAppName() const { return facebookAppName; }
    const std::string& FacebookAppId() const { return facebookAppId; }
    const std::string& FacebookClientToken() const { return facebookClientToken; }
    bool AppOpenBefore() const { return appOpenBefore; }
    bool AppOpenLaunch() const { return appOpenLaunch; }
    int AppOpenLaunchCountdown() const { return appOpenLaunchCountdown; }
    bool AppOpenResume() const { return appOpenResume; }
    bool AppOpenFollow() const { return appOpenFollow; }
    bool BannerViewVisible() const { return bannerViewVisible; }
    int BannerRefreshCountdown() const { return bannerRefreshCountdown; }
    ::SDK::Core::AdPosition BannerViewPosition() const { return bannerViewPosition; }
    int InterstitialLoopCountdown() const { return interstitialLoopCountdown; }
    int RetryDelay() const { return retryDelay; }
    const std::string& QuarnEndpointIndia() const { return quarnEndpointIndia; }
    const std::string& QuarnEndpointOther() const { return quarnEndpointOther; }
    const std::string& QuarnIpEchoUrl() const { return quarnIpEchoUrl; }
    bool QuarnDebugLog() const { return quarnDebugLog; }

    // The track-event table by name, built on first use; the first row of a name wins.
    const std::map<AppTrackEventName, AppTrackEvent>& AppTrackEvents();

    // Applies the remote overrides from the preferences store: "AppOpenFollow", then
    // "QuarnCountdown". A value that does not parse keeps the setting and logs a warning.
    void RemoteConfigsUpdate();
    bool RemoteConfigUpdate(bool& field, const std::string& key);
    int RemoteConfigUpdate(int& field, const std::string& key);

private:
    std::unique_ptr<std::map<AppTrackEventName, AppTrackEvent>> appTrackEventDict;
};

// Parses as the settings' remote values are read: the words true/false in any case, or a 32-bit
// decimal integer with an optional sign; white space around either is allowed.
bool TryParseBool(const std::string& text, bool& out);
bool TryParseInt(const std::string& text, int& out);

} // namespace SDK::Core
