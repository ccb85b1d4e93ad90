/*
 * Carries background and foreground changes from the Java notifier to the registered listeners. A
 * change enters through Invoke, is queued for the main thread by onAppStateChanged, and reaches
 * the listeners in Deliver. AppStateEventNotifier forwards adds and removes to one shared client;
 * one mutex guards that client's creation, another its listeners.
 */
#include "GameSDK/SDK.Core/AppState/AppStateEventClient.h"

#include "GameSDK/SDK.Core/SDKAndroidUtils.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include <vector>

namespace SDK::Core {

AppStateEventClient::AppStateEventClient() : AndroidJavaProxy(kListenerInterface) {}

std::shared_ptr<AppStateEventClient> AppStateEventClient::Create() {
    auto client = std::make_shared<AppStateEventClient>();
    // Built here, not in the constructor, because the notifier takes a shared_ptr to the client,
    // which exists only once make_shared returns.
    client->appStateEventNotifer =
        Bridge::AndroidJavaObject(kNotifierClass, SDKAndroidUtils::Activity(), client);
    return client;
}

int AppStateEventClient::AddAppStateChanged(AppStateListener listener) {
    if (!listener) return 0;
    // Held across the Java call so that two first adds cannot both start the notifier.
    std::lock_guard lock(_mutex);
    if (appStateChanged.empty()) appStateEventNotifer.Call("startListening"); // a throw adds nothing
    // Handles count up from 1 without reuse, which leaves 0 for a null listener and makes the
    // map's key order the order of adding.
    int handle = _next++;
    appStateChanged[handle] = std::move(listener);
    return handle;
}

void AppStateEventClient::RemoveAppStateChanged(int handle) {
    std::lock_guard lock(_mutex);
    appStateChanged.erase(handle);
    if (appStateChanged.empty()) appStateEventNotifer.Call("stopListening");
}

Bridge::JavaValue AppStateEventClient::Invoke(const std::string& methodName, const Bridge::JavaArgs& args) {
    if (methodName == "onAppStateChanged" && args.size() == 1) {
        onAppStateChanged(args[0].AsBool());
        return {};
    }
    return AndroidJavaProxy::Invoke(methodName, args);
}

void AppStateEventClient::onAppStateChanged(bool isBackground) {
    AppState state = isBackground ? AppState::Background : AppState::Foreground;
    // Weak, so a queued change does not keep the client alive; if the client is gone by then, the
    // change is dropped.
    std::weak_ptr<AppStateEventClient> self =
        std::static_pointer_cast<AppStateEventClient>(shared_from_this());
    SDKThreadDispatcher::RunOnMainThread([self, state] {
        if (auto c = self.lock()) c->Deliver(state);
    });
}

void AppStateEventClient::Deliver(AppState state) {
    std::vector<AppStateListener> listeners;
    {
        // Copying under the lock and calling outside it lets a listener add or remove listeners
        // without deadlock; one removed during delivery still gets this change.
        std::lock_guard lock(_mutex);
        for (auto& [h, fn] : appStateChanged)
            listeners.push_back(fn);
    }
    for (auto& fn : listeners)
        fn(state);
}

namespace {
std::mutex gClientMutex;
std::shared_ptr<AppStateEventClient> gClient;
} // namespace

IAppStateEventClient& AppStateEventNotifier::Client() {
    std::lock_guard lock(gClientMutex);
    // A failed creation surfaces here, in the subscriber, and is tried again at the next use.
    if (!gClient) gClient = AppStateEventClient::Create();
    return *gClient;
}

int AppStateEventNotifier::AddAppStateChanged(AppStateListener listener) {
    return Client().AddAppStateChanged(std::move(listener));
}

void AppStateEventNotifier::RemoveAppStateChanged(int handle) {
    Client().RemoveAppStateChanged(handle);
}

void AppStateEventNotifier::Reset() {
    std::lock_guard lock(gClientMutex);
    // The next use makes a client with no listeners and handles starting at 1 again, so earlier
    // handles must not be passed to it.
    gClient.reset();
}

} // namespace SDK::Core
