/*
 * Keeps one process-wide device record behind a mutex, so any thread reads the facts that
 * SetDevice last stored, or the desktop defaults before that.
 */
#include "Bridge/Java/Android.h"

#include <mutex>

namespace Bridge {

namespace {
struct Device {
    std::mutex mutex;
    DeviceType type = DeviceType::Desktop;
    std::string model = "Linux Desktop";
};
// Built on first use, which C++ makes safe when several threads arrive at once.
Device& Current() {
    static Device d;
    return d;
}
} // namespace

std::string Android::PackageName() {
    return "com.quietblade.game";
}

DeviceType Android::GetDeviceType() {
    std::lock_guard lock(Current().mutex);
    return Current().type;
}

std::string Android::DeviceModel() {
    std::lock_guard lock(Current().mutex);
    return Current().model;
}

void Android::SetDevice(DeviceType type, const std::string& model) {
    std::lock_guard lock(Current().mutex);
    Current().type = type;
    if (!model.empty()) Current().model = model;
}

// Takes no lock itself: SetDevice locks the same non-recursive mutex, so holding it here would
// deadlock.
void Android::ResetDevice() {
    SetDevice(DeviceType::Desktop, "Linux Desktop");
}

} // namespace Bridge
