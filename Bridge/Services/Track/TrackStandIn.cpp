/*
 * Records level and ad revenue tracking calls, and serves a region through a singleton object.
 * Each tracking handler passes its arguments through CheckArgs, masks the advertising id and
 * appends one JSON line to the record file. The region and the forced failure live in shared state
 * that is read at call time, so SetRegion and SetFailing act on classes already registered.
 */
#include "Bridge/Services/Track/TrackStandIn.h"

#include "Bridge/Java/ClassHost.h"
#include "Bridge/Services/DesktopServices.h"
#include <mutex>
#include <nlohmann/json.hpp>

namespace Bridge::Services {

namespace {
struct State {
    std::mutex mutex;
    std::string region = "US";
    bool failing = false;
};
State& Current() {
    static State s;
    return s;
}

// The record is a file on disk: the advertising id keeps only its last four characters there.
std::string MaskedId(const std::string& id) {
    // An id of four characters or fewer is hidden entirely, since keeping the last four would
    // reveal it: "abcd" gives "****", while "abcdefgh" gives "****efgh".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

// Handlers must call this before they index the arguments. Types must match exactly, except that
// null passes where a String is expected. A wrong count makes ok false at once, so the loop never
// reads past either list.
void CheckArgs(const std::string& method, const JavaArgs& a, const std::vector<JavaType>& types) {
    bool ok = a.size() == types.size();
    for (std::size_t i = 0; ok && i < a.size(); ++i)
        ok = a[i].type() == types[i] || (types[i] == JavaType::String && a[i].IsNull());
    if (!ok)
        throw JavaException(std::string("java.lang.NoSuchMethodError: ") + TrackStandIn::kTrackClass + "." +
                            method + " with these arguments");
    // Tested after the signature, so wrong arguments give NoSuchMethodError even while failing is
    // forced. Either exception leaves the handler before AppendRecord, so a failed call writes no
    // line.
    std::lock_guard lock(Current().mutex);
    if (Current().failing) throw JavaException("java.lang.RuntimeException: tracking is failing (forced)");
}
} // namespace

void TrackStandIn::Register() {
    auto track = std::make_shared<StandInClass>(kTrackClass);
    using T = JavaType;
    for (const char* m : {"trackGameLevelStart", "trackGameLevelSuccessful", "trackGameLevelFailed"}) {
        std::string method = m;
        track->OnStatic(method, [method](const JavaArgs& a) {
            CheckArgs(method, a, {T::String, T::String, T::String});
            nlohmann::json j{{"call", method},
                             {"package", a[0].AsString()},
                             {"gaid", MaskedId(a[1].AsString())},
                             {"level", a[2].AsString()}};
            AppendRecord(kRecordFile, j.dump());
            return JavaValue();
        });
    }
    track->OnStatic("trackAdExposeRevenue", [](const JavaArgs& a) {
        CheckArgs("trackAdExposeRevenue", a,
                  {T::String, T::String, T::Int, T::String, T::String, T::String, T::String});
        nlohmann::json j{{"call", "trackAdExposeRevenue"},    {"package", a[0].AsString()},
                         {"gaid", MaskedId(a[1].AsString())}, {"revenue", a[2].AsInt()},
                         {"currency", a[3].AsString()},       {"format", a[4].AsString()},
                         {"placement", a[5].AsString()},      {"adSdk", a[6].AsString()}};
        AppendRecord(kRecordFile, j.dump());
        return JavaValue();
    });
    ClassHost::Register(track);

    // The instance with getRegion and the class that holds it in the static field INSTANCE share
    // one class name, so callers fetch INSTANCE first and call getRegion on it. SetFailing has no
    // effect on this lookup.
    auto helper = std::make_shared<StandInObject>(kRegionClass);
    helper->On("getRegion", [](const JavaArgs&) {
        std::lock_guard lock(Current().mutex);
        return JavaValue(Current().region);
    });
    auto region = std::make_shared<StandInClass>(kRegionClass);
    region->StaticField("INSTANCE", JavaValue(std::static_pointer_cast<JavaInstance>(helper)));
    ClassHost::Register(region);
}

void TrackStandIn::SetRegion(const std::string& region) {
    std::lock_guard lock(Current().mutex);
    Current().region = region;
}
void TrackStandIn::SetFailing(bool failing) {
    std::lock_guard lock(Current().mutex);
    Current().failing = failing;
}
void TrackStandIn::Reset() {
    std::lock_guard lock(Current().mutex);
    Current().region = "US";
    Current().failing = false;
}

} // namespace Bridge::Services
