#pragma once
// The SDK's start-up before the first scene, in one call for the game's boot sequence: the
// equality rules of the observable values, the main-thread dispatcher, the SDK facade (analytics
// and the ad adapter), and the SDK's persistent scene objects (daily reach, the interstitial
// count-down). Each exists once, however often this runs. The Java side (on desktop the
// stand-ins, Bridge::Services::InstallDesktopServices) and the preferences store must be ready.
namespace SDK::Runtime {

class SDKBoot {
public:
    static void BeforeFirstScene();
};

} // namespace SDK::Runtime
