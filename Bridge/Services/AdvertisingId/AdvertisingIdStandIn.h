#pragma once
// "com.google.android.gms.ads.identifier.AdvertisingIdClient": static "getAdvertisingIdInfo"
// (activity) gives an info object with "getId" and "isLimitAdTrackingEnabled". With tracking
// limited the id is all zeros. Like the real service it refuses to answer on the UI thread.
#include <string>

namespace Bridge::Services {

class AdvertisingIdStandIn {
public:
    static constexpr const char* kClass = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
    static constexpr const char* kDefaultId = "3f6a2c1e-8b4d-4e7a-9c05-d21b7e6f4a90";
    static void Register();
    static void SetId(const std::string& id);
    static void SetLimited(bool limited);
    // The next lookups return no info object (null).
    static void SetUnavailable(bool unavailable);
    static void Reset();
};

} // namespace Bridge::Services
