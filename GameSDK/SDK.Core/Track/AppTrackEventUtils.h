#pragma once
// Rule-based track events. An event counts by the rule of its row in the settings' track-event
// table (first time ever, every time, once a day); a counted event is stamped in the preferences
// store under its name and handed to every track-event client. This build has no client, so a
// counted event is logged and stamped only. Main thread.
#include "GameSDK/SDK.Core/AppTrackEvent.h"
#include <memory>
#include <string>
#include <vector>

namespace SDK::Core {

class IAppTrackEventClient {
public:
    virtual ~IAppTrackEventClient() = default;
    virtual void Initialize() = 0;
    virtual void TrackEvent(const AppTrackEvent& appTrackEvent) = 0;
    virtual void TrackAdEvent(double value, const std::string& currency, const std::string& unitId,
                              const std::string& format, const std::string& source) = 0;
};

class AppTrackEventClient : public IAppTrackEventClient {
public:
    void TrackAdEvent(double, const std::string&, const std::string&, const std::string&,
                      const std::string&) override {}

protected:
    bool initialized = false;
};

class AppTrackEventUtils {
public:
    static void TrackEvent(AppTrackEventName eventName);
    static void TrackAdEvent(double value, const std::string& currency, const std::string& unitId,
                             const std::string& format, const std::string& source);
    // The registry of client classes: the app adds its clients here before the first event
    // (this build has none). Each is initialised as it is added.
    static void AddClient(std::unique_ptr<IAppTrackEventClient> client);
    static void ClearClients();
};

} // namespace SDK::Core
