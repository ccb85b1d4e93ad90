#pragma once
// The tracking SDK: "com.zintu.track.TrackUtils" with the static level calls
// "trackGameLevelStart", "trackGameLevelSuccessful", "trackGameLevelFailed" (package id,
// advertising id, level: three strings) and "trackAdExposeRevenue" (package id, advertising id,
// revenue int, currency, format, placement, ad SDK name), each written to "tracking.jsonl"; and
// its region call, "com.zintu.pindo.track.TrackApiHelper" static "INSTANCE" with "getRegion".
// A call with other arguments fails as a missing method would.
#include <string>

namespace Bridge::Services {

class TrackStandIn {
public:
    static constexpr const char* kTrackClass = "com.zintu.track.TrackUtils";
    static constexpr const char* kRegionClass = "com.zintu.pindo.track.TrackApiHelper";
    static constexpr const char* kRecordFile = "tracking.jsonl";
    static void Register();
    static void SetRegion(const std::string& region);
    // Every tracking call throws a Java exception (for the SDK's failure path).
    static void SetFailing(bool failing);
    static void Reset();
};

} // namespace Bridge::Services
