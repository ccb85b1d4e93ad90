#include "GameSDK/SDK.Ads/AdsCore.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"

namespace SDK::Core {

SDKSettings* SDKSettings::Instance() {
    static SDKSettings s;
    return &s;
}

void SDKDebug::Log(const std::string& m) { Engine::Debug::Log("SDKDebug: " + m); }
void SDKDebug::LogWarning(const std::string& m) { Engine::Debug::LogWarning("SDKDebug: " + m); }
void SDKDebug::LogError(const std::string& m) { Engine::Debug::LogError("SDKDebug: " + m); }

void SDKThreadDispatcher::RunOnMainThread(std::function<void()> action) {
    if (auto* app = Engine::Application::Current(); app && action) app->RunOnMainThread(std::move(action));
}

void AdsReport::NewAdEvent(GAAdAction action, GAAdType type, const std::string& placement) {
    SDKDebug::Log("NewAdEvent " + std::to_string(static_cast<int>(action)) + " " + std::to_string(static_cast<int>(type)) +
                  " " + placement);
}
void AdsReport::TrackAdExposeRevenue(AdFormat format, const std::string& placement) {
    SDKDebug::Log("TrackAdExposeRevenue " + std::to_string(static_cast<int>(format)) + " " + placement);
}

void AppStateEventNotifier::AddAppStateChanged(std::function<void(AppState)>) {}

} // namespace SDK::Core
