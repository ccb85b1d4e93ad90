/*
 * Builds one shared activity and one shared application object on first request and publishes the
 * activity through the player class. Both live in a single State guarded by one mutex, so callers
 * on different threads get the same objects until Reset drops them. Register has to run again
 * after Reset, since Activity then builds a different object from the one already placed in the
 * class's field.
 */
#include "Bridge/Services/Activity/ActivityStandIn.h"

#include "Bridge/Java/Android.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "Bridge/Java/JavaThreads.h"
#include <mutex>

namespace Bridge::Services {

namespace {
struct State {
    std::mutex mutex;
    std::shared_ptr<StandInObject> activity, application;
};
State& Current() {
    static State s;
    return s;
}
} // namespace

std::shared_ptr<StandInObject> ActivityStandIn::Application() {
    auto& s = Current();
    std::lock_guard lock(s.mutex);
    if (!s.application) {
        s.application = std::make_shared<StandInObject>("android.app.Application");
        s.application->On("getPackageName",
                          [](const JavaArgs&) { return JavaValue(Android::PackageName()); });
    }
    return s.application;
}

std::shared_ptr<StandInObject> ActivityStandIn::Activity() {
    // Fetched before the lock is taken, because Application locks the same non-recursive mutex.
    auto app = Application();
    auto& s = Current();
    std::lock_guard lock(s.mutex);
    if (!s.activity) {
        s.activity = std::make_shared<StandInObject>("android.app.Activity");
        s.activity->On("runOnUiThread", [](const JavaArgs& a) {
            // Copied into the task so that the proxy outlives the argument list; an empty list
            // makes at() throw.
            JavaValue runnable = a.at(0);
            JavaThreads::Ui().Post([runnable] { CallProxy(runnable, "run"); });
            return JavaValue();
        });
        s.activity->On("getApplication", [app](const JavaArgs&) { return JavaValue(app); });
        s.activity->On("getPackageName", [](const JavaArgs&) { return JavaValue(Android::PackageName()); });
    }
    return s.activity;
}

void ActivityStandIn::Register() {
    auto player = std::make_shared<StandInClass>(kPlayerClass);
    player->StaticField("currentActivity", JavaValue(Activity()));
    ClassHost::Register(player);
}

void ActivityStandIn::Reset() {
    auto& s = Current();
    std::lock_guard lock(s.mutex);
    s.activity.reset();
    s.application.reset();
}

} // namespace Bridge::Services
