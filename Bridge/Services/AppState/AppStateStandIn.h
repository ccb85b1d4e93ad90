#pragma once
// The makers' app-state notifier "com.kyq.sdk.AppStateEventNotifier", constructed with (activity,
// listener proxy of "com.kyq.sdk.IAppStateListener"), with "startListening" and "stopListening".
// While listening it calls the listener's "onAppStateChanged" (isBackground) on the Java
// background thread whenever the app moves between background and foreground. On desktop the
// app is in the background while its window is minimised or has lost the focus; the engine's
// pause and focus notifications drive it (InstallDesktopServices connects them).
namespace Bridge::Services {

class AppStateStandIn {
public:
    static constexpr const char* kNotifierClass = "com.kyq.sdk.AppStateEventNotifier";
    static constexpr const char* kListenerInterface = "com.kyq.sdk.IAppStateListener";
    static void Register();
    // From the platform (main thread): the window's pause (minimised) and focus states.
    static void OnPause(bool paused);
    static void OnFocus(bool focused);
    static void Reset();
};

} // namespace Bridge::Services
