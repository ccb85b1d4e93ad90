#pragma once
// The engine's player class and the current activity. The activity answers "runOnUiThread"
// (posts the runnable to the Android UI thread), "getApplication" and "getPackageName"; other
// stand-ins add the methods they need (for example the content view) with On.
#include "Bridge/Java/ClassHost.h"
#include <memory>

namespace Bridge::Services {

class ActivityStandIn {
public:
    static void Register();
    // The activity object handed out by the player class's "currentActivity".
    static std::shared_ptr<StandInObject> Activity();
    static std::shared_ptr<StandInObject> Application();
    static void Reset();
};

} // namespace Bridge::Services
