/*
 * Keeps one instance across scenes and uses it to drive a Java SDK class through static fields and
 * calls. Awake claims the shared instance, Start then runs InitSDK, which hands over the
 * application object and the configuration before initialising the SDK and ends by sending the
 * start message through GameStart. SendMsg reuses the same class handle and the package name that
 * InitSDK stored.
 */
#include "Scripts/TarvGAManager.h"

#include "Bridge/Java/Android.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/WeakRef.h"
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"

std::int64_t TarvGAManager::appId = 0;
std::string TarvGAManager::appKey;
std::string TarvGAManager::appSecret;

namespace {
// Weak, so once the object is destroyed Instance gives null and a new one can be created.
Engine::WeakRef<TarvGAManager> gInstance;
}

TarvGAManager* TarvGAManager::Instance() {
    return gInstance.Get();
}

// Returns the live instance if there is one, and null when no scene is active. gInstance is set by
// Awake, not here.
TarvGAManager* TarvGAManager::CreatePersistent() {
    if (auto* t = gInstance.Get()) return t;
    auto* scene = Engine::Scene::Active();
    if (!scene) return nullptr;
    return scene->CreateGameObject("TarvGAManager")->AddComponent<TarvGAManager>();
}

bool TarvGAManager::LoadConfig() {
    Engine::AssetError error;
    auto json = Engine::Assets::LoadJson(kConfigPath, &error);
    if (!json) {
        Engine::Debug::LogError("TarvGAManager: " + error.message);
        return false;
    }
    // at() throws on a missing field and get on a wrong type; both end up here as a logged false,
    // so no exception leaves the function.
    try {
        appId = json->at("appId").get<std::int64_t>();
        appKey = json->at("appKey").get<std::string>();
        appSecret = json->at("appSecret").get<std::string>();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("TarvGAManager: ") + kConfigPath + ": " + e.what());
        return false;
    }
    return true;
}

// The first object to wake becomes the instance and is kept across scene loads; a later one
// destroys its own game object and leaves gInstance alone.
void TarvGAManager::Awake() {
    if (auto* other = gInstance.Get(); other && other != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    gInstance = this;
    gameObject()->scene()->DontDestroyOnLoad(gameObject());
}

void TarvGAManager::Start() {
    // A duplicate that still reaches Start must not initialise the SDK a second time.
    if (gInstance.Get() != this) return;
    InitSDK();
}

// The Java class handle is made on first use and then shared by InitSDK, GameStart and SendMsg.
Bridge::AndroidJavaClass& TarvGAManager::SdkInit() {
    if (!m_sdkInit) m_sdkInit = std::make_unique<Bridge::AndroidJavaClass>(PACK_NAME);
    return *m_sdkInit;
}

// The order matters: the application and the three settings are static fields on the Java class,
// so they are set before InitTarvSDK is called, and packName is filled before GameStart sends it.
void TarvGAManager::InitSDK() {
    packName = SDK::Core::SDKAndroidUtils::PackageName();
    auto& sdk = SdkInit();
    Bridge::AndroidJavaClass player(Bridge::kPlayerClass);
    auto activity = player.GetStatic<Bridge::AndroidJavaObject>("currentActivity");
    auto application = activity.Call<Bridge::AndroidJavaObject>("getApplication");
    sdk.SetStatic("appIn", application);
    sdk.CallStatic("SetDefaultRegion");
    // A key that is already set keeps the file from being read.
    if (appKey.empty()) LoadConfig();
    sdk.SetStatic("AppId", appId);
    sdk.SetStatic("AppKey", appKey);
    sdk.SetStatic("AppSecret", appSecret);
    sdk.CallStatic("InitTarvSDK");
    GameStart();
}

// One message is built up on the Java side between CreateMsg and CompleteMsg, so the calls in
// between belong together and must stay in this order.
void TarvGAManager::GameStart() {
    auto& sdk = SdkInit();
    sdk.CallStatic("CreateMsg");
    sdk.CallStatic("SetMsg", "game_id", "");
    sdk.CallStatic("SetMsg", "pack_name", packName);
    sdk.CallStatic("SetMsg", "gaid", "");
    sdk.CallStatic("SetMsg", "device_category", GetDeviceCate());
    sdk.CallStatic("SetMsg", "enter_id", "");
    // The SDK takes an int: the low 32 bits of the stamp.
    auto stamp = ConvertTimeStamp(SDK::Core::SDKClock::LocalNow());
    sdk.CallStatic("SetMsgInt", "client_time", static_cast<int>(static_cast<std::uint32_t>(stamp)));
    sdk.CallStatic("PostMsg", "10001", "101");
    sdk.CallStatic("CompleteMsg");
    Engine::Debug::Log("========== Game Start Tarv");
}

std::string TarvGAManager::GetDeviceCate() {
    // Among handhelds, a model name that begins with "iPad" counts as a tablet and the rest as
    // phones; a device that is not handheld reports "pc".
    if (Bridge::Android::GetDeviceType() == Bridge::DeviceType::Handheld)
        return Bridge::Android::DeviceModel().rfind("iPad", 0) == 0 ? "tablet" : "phone";
    return "pc";
}

std::int64_t TarvGAManager::ConvertTimeStamp(const SDK::Core::LocalDateTime& localTime) {
    return SDK::Core::SDKClock::LocalSecondsSinceEpoch(localTime);
}

std::int64_t TarvGAManager::DefaultTimeStamp() {
    return ConvertTimeStamp(SDK::Core::LocalDateTime{});
}

// Two fallbacks stay distinguishable: "DEFAULT" when no info object came back, "none" when its id
// is empty.
std::string TarvGAManager::GetGAID() {
    Bridge::AndroidJavaClass client("com.google.android.gms.ads.identifier.AdvertisingIdClient");
    auto info = client.CallStatic<Bridge::AndroidJavaObject>("getAdvertisingIdInfo",
                                                             SDK::Core::SDKAndroidUtils::Activity());
    if (!info) return "DEFAULT";
    auto id = info.Call<std::string>("getId");
    return id.empty() ? "none" : id;
}

// Needs InitSDK to have run, since that fills packName. The revenue number is passed on unchanged;
// just the label "USD" is replaced by "Micro_USD".
void TarvGAManager::SendMsg(int revenue, const std::string& currency) {
    SdkInit().CallStatic(POST_SEND_MSG, packName, GetGAID(), revenue,
                         currency == "USD" ? std::string("Micro_USD") : currency);
}
