#pragma once
// How the device reaches the network: not at all, over a carrier's data network, or over a local
// network (Wi-Fi or cable). On desktop Linux it is read from the network interfaces that are up
// (a "wwan" or "ppp" interface is carrier data; any other but loopback is local); an Android
// build answers from the system. Tests set the answer.
#include <optional>

namespace Framework {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

NetworkReachability CurrentNetworkReachability();
// Replaces the answer until reset with nullopt.
void SetNetworkReachabilityOverride(std::optional<NetworkReachability> value);

} // namespace Framework
