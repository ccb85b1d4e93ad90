#pragma once
// The SDK's door to the game-analytics service: starts it, copies its remote configuration into
// the preferences store (then applies the settings' remote overrides), and sends progression
// events (a level's start, and its completion or failure with the game seconds spent since the
// previous progression event), design events and ad events. Errors are caught and logged here;
// the game never sees them. Progression and design calls come from the main thread; ad events
// may come from any thread.
#include "Engine/Scene/Routine.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <string>

namespace SDK::ZGameAnalytics {

class GameAnalyticsUtils {
public:
    static void Initialize();

    static void NewProgressionEvent(int level, Core::GAProgressionStatus status);
    static void NewProgressionEvent(int level, const std::string& stage, Core::GAProgressionStatus status);
    static void NewDesignEvent(const std::string& eventName);
    // An empty placement becomes "<type>_<action>" (for example "AppOpen_Show").
    static void NewAdEvent(Core::GAAdAction adAction, Core::GAAdType adType, const std::string& adPlacement,
                           Core::GAAdError adError = Core::GAAdError::None);
    // 0, 1, 2 give the service's 1, 2, 3; anything else 0.
    static int ConvertStatus(int status);

    // Logs at once, then, on the main thread from the next frame on: waits until the service's
    // remote configuration is ready, stores every top-level key as a string in the preferences
    // store and applies the settings' overrides. Callable from any thread.
    static void OnRemoteConfigsUpdatedEvent();

private:
    static void Progression(int level, const std::string* stage, Core::GAProgressionStatus status);
    static Engine::Routine CopyRemoteConfigs();
};

} // namespace SDK::ZGameAnalytics
