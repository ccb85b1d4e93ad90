/*
 * Reaches the activity, the advertising id and the UI thread through Java objects. The activity
 * and the id are cached in file-level variables that share one mutex, which is not held across the
 * lookups in Java. Both the id lookup and RunOnUiThread depend on Activity; when it fails, the
 * lookup logs the failure and returns what is cached, while RunOnUiThread lets it out to the
 * caller.
 */
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"

#include "Bridge/Java/Android.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include <memory>
#include <mutex>

namespace SDK::Core {

namespace {
std::mutex gMutex;
Bridge::AndroidJavaObject gActivity;
std::string gGaid;
} // namespace

Bridge::AndroidJavaObject SDKAndroidUtils::Activity() {
    {
        std::lock_guard lock(gMutex);
        if (gActivity) return gActivity;
    }
    Bridge::AndroidJavaClass player(Bridge::kPlayerClass);
    auto activity = player.GetStatic<Bridge::AndroidJavaObject>("currentActivity");
    player.Dispose();
    // Two threads that both found the cache empty can each get here; the later one replaces the
    // stored object, and each returns the one it read.
    std::lock_guard lock(gMutex);
    gActivity = activity;
    return activity;
}

std::string SDKAndroidUtils::GoogleAdvertisingId() {
    {
        std::lock_guard lock(gMutex);
        if (!gGaid.empty() && gGaid != GAID_ZERO) return gGaid;
    }
    std::string id;
    bool got = false;
    try {
        Bridge::AndroidJavaClass client("com.google.android.gms.ads.identifier.AdvertisingIdClient");
        // Activity locks gMutex too, and the mutex is not recursive, so it must not be held here.
        auto info = client.CallStatic<Bridge::AndroidJavaObject>("getAdvertisingIdInfo", Activity());
        if (info) {
            id = info.Call<std::string>("getId");
            got = true;
        }
        {
            // Without an info object the cache stays as it was, and its value is what gets logged.
            std::lock_guard lock(gMutex);
            if (got) gGaid = id;
            id = gGaid;
        }
        if (id == GAID_ZERO)
            SDKDebug::Log("Google Advertising Id is Limit or No Permission");
        else
            SDKDebug::Log("Google Advertising Id: " + MaskId(id));
        info.Dispose();
        client.Dispose();
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("Google Advertising Id Exception: ") + e.what());
    }
    std::lock_guard lock(gMutex);
    return gGaid;
}

void SDKAndroidUtils::RunOnUiThread(std::function<void()> action) {
    auto activity = Activity();
    activity.Call("runOnUiThread", std::make_shared<Bridge::AndroidJavaRunnable>(std::move(action)));
}

std::string SDKAndroidUtils::PackageName() {
    return Bridge::Android::PackageName();
}

std::string SDKAndroidUtils::MaskId(const std::string& id) {
    // An id of four characters or fewer is hidden whole; "abcdef12" gives "****ef12".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

void SDKAndroidUtils::Reset() {
    std::lock_guard lock(gMutex);
    gActivity.Dispose();
    gGaid.clear();
}

} // namespace SDK::Core
