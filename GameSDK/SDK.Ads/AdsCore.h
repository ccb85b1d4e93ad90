#pragma once
// What the ad code takes from the SDK core, in one place: the observable value, the SDK log, the
// settings, the hand-over to the main thread, the app-state bridge, analytics and tracking.
#include <functional>
#include <string>
#include <vector>

namespace SDK::Core {

enum class AdLoadState { None = 0, Loading = 1, Loaded = 2, Failed = 3, Closed = 4 };
enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3, Native = 4 };
enum class AdPosition { Top = 0, Bottom = 1 };
enum class AppState { Background = 0, Foreground = 1 };
enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class GAAdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6, AppOpen = 7 };
enum class GAAdError { None = 0, Undefined = 1, Unknown = 2, Offline = 3, NoFill = 4, InternalError = 5, InvalidRequest = 6, UnableToPrecache = 7 };

template <class T>
class BindableProperty {
public:
    explicit BindableProperty(T v = T{}) : _value(v) {}
    const T& Value() const { return _value; }
    void SetValue(T v) {
        if (v == _value) return;
        _value = v;
        auto copy = _listeners;
        for (auto& l : copy) l(v);
    }
    void Register(std::function<void(T)> fn) { _listeners.push_back(std::move(fn)); }

private:
    T _value;
    std::vector<std::function<void(T)>> _listeners;
};
template <class T>
using IReadonlyBindableProperty = BindableProperty<T>;

struct SDKSettings {
    bool overseasDebugLog = false;
    std::string overseasAppId, overseasBannerId, overseasRewardedId, overseasAppOpenId, overseasInterstitialId;
    bool appOpenBefore = true;
    bool appOpenLaunch = true;
    int appOpenLaunchCountdown = 5;
    bool appOpenResume = true;
    bool appOpenFollow = true;
    bool bannerViewVisible = true;
    int bannerRefreshCountdown = 30;
    AdPosition bannerViewPosition = AdPosition::Bottom;
    int interstitialLoopCountdown = 60;
    int retryDelay = 3;
    static SDKSettings* Instance();
};

class SDKDebug {
public:
    static void Log(const std::string& m);
    static void LogWarning(const std::string& m);
    static void LogError(const std::string& m);
};

class SDKThreadDispatcher {
public:
    static void RunOnMainThread(std::function<void()> action);
};

// The ad code's calls to analytics and tracking.
class AdsReport {
public:
    static void NewAdEvent(GAAdAction action, GAAdType type, const std::string& placement);
    static void TrackAdExposeRevenue(AdFormat format, const std::string& placement);
};

class AppStateEventNotifier {
public:
    static void AddAppStateChanged(std::function<void(AppState)> fn);
};

} // namespace SDK::Core
