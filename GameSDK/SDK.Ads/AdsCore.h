#pragma once
// What the ad code takes from the SDK core, in one place: the observable value, the SDK log, the
// settings, the hand-over to the main thread, the app-state bridge, analytics and tracking.
#include "GameSDK/SDK.Core/AppState/AppStateEventClient.h"
#include "GameSDK/SDK.Core/Observable/BindableProperty.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include <string>

namespace SDK::Core {

enum class AdLoadState { None = 0, Loading = 1, Loaded = 2, Failed = 3, Closed = 4 };

// The ad code's calls to analytics and tracking.
class AdsReport {
public:
    static void NewAdEvent(GAAdAction action, GAAdType type, const std::string& placement);
    static void TrackAdExposeRevenue(AdFormat format, const std::string& placement);
};

} // namespace SDK::Core
