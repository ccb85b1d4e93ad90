#pragma once
// The SDK's shared enumerations, with their names as text (the names go into logs, analytics
// and the preferences store). Ad load states belong to the ad adapter.
#include <string>

namespace SDK::Core {

enum class AdSdk : int { None = 0, Max = 1, Admob = 2, QUARN = 3, Other = 4 };
enum class AdFormat : int { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3, Native = 4 };
enum class AdPosition : int { Top = 0, Bottom = 1 };
enum class AdjustEnvironment : int { Sandbox = 0, Production = 1 };
enum class AdjustLogLevel : int {
    Verbose = 0,
    Debug = 1,
    Info = 2,
    Warn = 3,
    Error = 4,
    Assert = 5,
    Suppress = 6
};

enum class GAProgressionStatus : int { Start = 0, Complete = 1, Fail = 2 };
enum class GAAdAction : int {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};
enum class GAAdType : int {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
    AppOpen = 7
};
enum class GAAdError : int {
    None = 0,
    Undefined = 1,
    Unknown = 2,
    Offline = 3,
    NoFill = 4,
    InternalError = 5,
    InvalidRequest = 6,
    UnableToPrecache = 7
};
enum class LevelStatus : int { Start = 0, Successful = 1, Failed = 2 };

enum class AppState : int { Background = 0, Foreground = 1 };

enum class AppTrackEventName : int {
    None = 0,
    Ad_click = 100,
    Ad_show = 101,
    Ad_complete = 102,
    Ad_reward_complete = 103,
    Register = 200,
    Login = 201,
    Level_up = 202,
    Daily_reach_10min = 300,
    Daily_reach_15min = 301,
    Vb_skincare_complete = 400,
    Vb_makeup_complete = 401
};
enum class AppTrackEventRule : int { None = 0, FirstOnce = 1, FirstTime = 2, EveryTime = 3, EveryDay = 4 };

// The value's name; a value outside the enumeration gives its number as text.
std::string ToString(AdSdk v);
std::string ToString(AdFormat v);
std::string ToString(AdPosition v);
std::string ToString(GAProgressionStatus v);
std::string ToString(GAAdAction v);
std::string ToString(GAAdType v);
std::string ToString(GAAdError v);
std::string ToString(LevelStatus v);
std::string ToString(AppState v);
std::string ToString(AppTrackEventName v);
std::string ToString(AppTrackEventRule v);

// Reads a name (or a number) back; false when it names no value.
bool TryParse(const std::string& text, AppTrackEventName& out);
bool TryParse(const std::string& text, AppTrackEventRule& out);
bool TryParse(const std::string& text, AdSdk& out);
bool TryParse(const std::string& text, AdPosition& out);

} // namespace SDK::Core
