#pragma once
// The app's moves between background and foreground, from the makers' Java app-state notifier.
// AppStateEventClient is the Java listener proxy: the Java side calls "onAppStateChanged" on its
// own thread, and the client hands the change to the main thread (SDKThreadDispatcher), where
// the listeners run in registration order. The notifier listens from the first listener added
// until the last one is removed. Adds and removes are safe from any thread.
#include "Bridge/Java/AndroidJavaObject.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace SDK::Core {

using AppStateListener = std::function<void(AppState)>;

class IAppStateEventClient {
public:
    virtual ~IAppStateEventClient() = default;
    // Returns a handle for RemoveAppStateChanged; 0 for a null listener (ignored).
    virtual int AddAppStateChanged(AppStateListener listener) = 0;
    virtual void RemoveAppStateChanged(int handle) = 0;
};

class AppStateEventClient : public Bridge::AndroidJavaProxy, public IAppStateEventClient {
public:
    static constexpr const char* kNotifierClass = "com.kyq.sdk.AppStateEventNotifier";
    static constexpr const char* kListenerInterface = "com.kyq.sdk.IAppStateListener";

    // Creates the proxy and the notifier with the current activity; bridge failures reach the caller.
    static std::shared_ptr<AppStateEventClient> Create();

    int AddAppStateChanged(AppStateListener listener) override;
    void RemoveAppStateChanged(int handle) override;
    Bridge::JavaValue Invoke(const std::string& methodName, const Bridge::JavaArgs& args) override;

    // The Java side's callback.
    void onAppStateChanged(bool isBackground);

    AppStateEventClient();

private:
    void Deliver(AppState state);

    std::mutex _mutex;
    std::map<int, AppStateListener> appStateChanged;
    int _next = 1;
    Bridge::AndroidJavaObject appStateEventNotifer;
};

// The static door that SDK code subscribes through; the client is made on first use.
class AppStateEventNotifier {
public:
    static int AddAppStateChanged(AppStateListener listener);
    static void RemoveAppStateChanged(int handle);
    // Forgets the client (tests).
    static void Reset();

private:
    static IAppStateEventClient& Client();
};

} // namespace SDK::Core
