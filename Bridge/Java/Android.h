#pragma once
// Facts of the Android platform that the SDK reads through the engine on a phone: the engine's
// player class that holds the current activity, the app's package identifier and the device's
// kind and model. On desktop these are the stand-in values below.
#include <string>

namespace Bridge {

// The engine's Android player class; its static field "currentActivity" is the activity.
inline constexpr const char* kPlayerClass = "com.quietblade.engine.GamePlayer";

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class Android {
public:
    // The app's package identifier.
    static std::string PackageName();
    static DeviceType GetDeviceType();
    static std::string DeviceModel();
    // Tests set other device facts; an empty model keeps the current one.
    static void SetDevice(DeviceType type, const std::string& model);
    static void ResetDevice();
};

} // namespace Bridge
