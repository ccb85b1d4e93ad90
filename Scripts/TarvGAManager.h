#pragma once
// Starts the start-up report SDK on the Java side and sends it one app-start message when its
// object starts. One instance lives for the run (a second one destroys itself and sends nothing);
// the boot sequence makes it with CreatePersistent. The app id, key and secret are app
// configuration, read from "Assets/GameSDK/Resources/TarvSettings.json". Bridge failures end the
// start step and are logged by the engine.
#include "Bridge/Java/AndroidJavaObject.h"
#include "Engine/Scene/Behaviour.h"
#include "GameSDK/SDK.Core/SDKClock.h"
#include <cstdint>
#include <string>

class TarvGAManager : public Engine::Behaviour {
public:
    static constexpr const char* PACK_NAME = "com.tarv_zintu.tarvlib.TarvSDKInit";
    static constexpr const char* POST_SEND_MSG = "PostSendMsg";
    static constexpr const char* kConfigPath = "Assets/GameSDK/Resources/TarvSettings.json";

    static std::int64_t appId;
    static std::string appKey;
    static std::string appSecret;

    static TarvGAManager* Instance();
    static TarvGAManager* CreatePersistent();

    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    void InitSDK();
    void GameStart();
    static std::string GetDeviceCate();
    static std::int64_t ConvertTimeStamp(const SDK::Core::LocalDateTime& localTime);
    static std::int64_t DefaultTimeStamp();
    static std::string GetGAID();
    void SendMsg(int revenue, const std::string& currency);

    // Reads the app id, key and secret; false (logged) when the file is missing or bad.
    static bool LoadConfig();

    std::string packName;

private:
    Bridge::AndroidJavaClass& SdkInit();
    std::unique_ptr<Bridge::AndroidJavaClass> m_sdkInit;
};
