#pragma once
// Android services over the Java bridge: the current activity (cached once read), the device's
// advertising id (cached once a real one is read; asked again while the device reports none) and
// running an action on the Android UI thread, where the ad SDK's show calls are made. The
// advertising id goes to logs only masked to its last four characters.
#include "Bridge/Java/AndroidJavaObject.h"
#include <functional>
#include <string>

namespace SDK::Core {

class SDKAndroidUtils {
public:
    static constexpr const char* GAID_ZERO = "00000000-0000-0000-0000-000000000000";

    // The activity; a bridge failure reaches the caller and the next call tries again.
    static Bridge::AndroidJavaObject Activity();
    // The advertising id; failures are logged, never thrown. May be empty or GAID_ZERO.
    static std::string GoogleAdvertisingId();
    // Returns at once; the action runs later on the Android UI thread. Failures reach the caller.
    static void RunOnUiThread(std::function<void()> action);
    // The app's package identifier.
    static std::string PackageName();

    // "********************************4a90": all but the last four characters hidden.
    static std::string MaskId(const std::string& id);
    // Forgets the cached activity and id (tests).
    static void Reset();
};

} // namespace SDK::Core
