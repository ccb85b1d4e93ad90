/*
 * Answers advertising id lookups from settings kept in one mutex-guarded state. Register puts a
 * class in the ClassHost whose static call checks its caller, then builds a fresh info object from
 * those settings. The setters and Reset change what later lookups return, with no new registration
 * needed.
 */
#include "Bridge/Services/AdvertisingId/AdvertisingIdStandIn.h"

#include "Bridge/Java/ClassHost.h"
#include "Bridge/Java/JavaThreads.h"
#include <mutex>

namespace Bridge::Services {

namespace {
struct State {
    std::mutex mutex;
    std::string id = AdvertisingIdStandIn::kDefaultId;
    bool limited = false;
    bool unavailable = false;
};
State& Current() {
    static State s;
    return s;
}
} // namespace

void AdvertisingIdStandIn::Register() {
    auto cls = std::make_shared<StandInClass>(kClass);
    cls->OnStatic("getAdvertisingIdInfo", [](const JavaArgs& a) {
        if (a.size() != 1 || !a[0].AsInstance())
            throw JavaException("java.lang.IllegalArgumentException: getAdvertisingIdInfo needs a context");
        // The thread is checked before the unavailable flag, so a lookup on the UI thread throws
        // even when the service is set to return null.
        if (JavaThreads::Ui().IsCurrent())
            throw JavaException(
                "java.lang.IllegalStateException: Calling this from your main thread can lead to deadlock");
        auto& s = Current();
        std::lock_guard lock(s.mutex);
        if (s.unavailable) return JavaValue();
        auto info =
            std::make_shared<StandInObject>("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info");
        // Id and flag are captured by value: an info object already handed out keeps its answers
        // after SetId or SetLimited. Limiting leaves s.id untouched, so SetLimited(false) brings
        // the set id back.
        std::string id = s.limited ? "00000000-0000-0000-0000-000000000000" : s.id;
        bool limited = s.limited;
        info->On("getId", [id](const JavaArgs&) { return JavaValue(id); });
        info->On("isLimitAdTrackingEnabled", [limited](const JavaArgs&) { return JavaValue(limited); });
        return JavaValue(info);
    });
    ClassHost::Register(cls);
}

void AdvertisingIdStandIn::SetId(const std::string& id) {
    std::lock_guard lock(Current().mutex);
    Current().id = id;
}
void AdvertisingIdStandIn::SetLimited(bool limited) {
    std::lock_guard lock(Current().mutex);
    Current().limited = limited;
}
void AdvertisingIdStandIn::SetUnavailable(bool unavailable) {
    std::lock_guard lock(Current().mutex);
    Current().unavailable = unavailable;
}
void AdvertisingIdStandIn::Reset() {
    std::lock_guard lock(Current().mutex);
    Current().id = kDefaultId;
    Current().limited = false;
    Current().unavailable = false;
}

} // namespace Bridge::Services
