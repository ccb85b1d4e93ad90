#pragma once
// The SDK's calls to the tracking SDK (Java class "com.zintu.track.TrackUtils"): a level's
// start, success and failure, and the revenue of each ad exposure, each with the package id and
// the advertising id. A failure of the tracking SDK is caught and logged here, so it never
// reaches the game loop or an ad callback. Callable from any thread.
#include "Bridge/Java/JavaValue.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <string>

namespace SDK::ZTrack {

class TrackUtils {
public:
    static constexpr const char* kTrackClass = "com.zintu.track.TrackUtils";

    static void TrackGameLevel(const std::string& levelNumber, Core::LevelStatus levelStatus);
    // An empty currency is "USD"; the format goes as "Interstitial", "Rewarded", "Banner",
    // "App Open" or "Native".
    static void TrackAdExposeRevenue(int revenue, const std::string& currency, Core::AdFormat adFormat,
                                     const std::string& adPlacement);
    // Logs and makes the static call; nothing for an empty method name. The advertising id (the
    // second argument of every tracking call) is logged masked.
    static void TrackUtilsCallStatic(const std::string& methodName, const Bridge::JavaArgs& args);
    // Forgets the class handle (tests).
    static void Reset();
};

} // namespace SDK::ZTrack
