/*
 * Answers from the override if one is set, otherwise by scanning the system's network interfaces
 * anew on each call.
 */
#include "Framework/Network/NetworkReachability.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Framework {

namespace {
std::optional<NetworkReachability> gOverride;

bool IsUp(const std::filesystem::path& dir) {
    std::ifstream in(dir / "operstate");
    std::string state;
    in >> state;
    // A file that cannot be read leaves state empty, which counts as not up.
    return state == "up";
}
} // namespace

void SetNetworkReachabilityOverride(std::optional<NetworkReachability> value) {
    gOverride = value;
}

NetworkReachability CurrentNetworkReachability() {
    if (gOverride) return *gOverride;
    bool carrier = false;
    std::error_code ec;
    // With ec given, a directory that cannot be opened yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        std::string name = entry.path().filename().string();
        if (name == "lo" || !IsUp(entry.path())) continue;
        if (name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0) {
            // Only remembered, because a local interface found later takes precedence.
            carrier = true;
            continue;
        }
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

} // namespace Framework
