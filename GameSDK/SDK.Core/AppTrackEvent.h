#pragma once
// One row of the settings' track-event table: which event, by which rule it counts, and which
// attribution services a client would send it to.
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <string>

namespace SDK::Core {

struct AppTrackEvent {
    std::string eventDesc;
    AppTrackEventName eventName = AppTrackEventName::None;
    std::string adjustToken;
    AppTrackEventRule eventRule = AppTrackEventRule::None;
    std::string eventNote;
    bool adjust = false;
    bool facebook = false;
    bool firebase = false;

    AppTrackEventName EventName() const { return eventName; }
    const std::string& AdjustToken() const { return adjustToken; }
    AppTrackEventRule EventRule() const { return eventRule; }
    bool Adjust() const { return adjust; }
    bool Facebook() const { return facebook; }
    bool Firebase() const { return firebase; }
};

} // namespace SDK::Core
