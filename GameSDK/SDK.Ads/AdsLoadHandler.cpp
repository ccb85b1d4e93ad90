#include "GameSDK/SDK.Ads/AdsLoadHandler.h"

#include "GameSDK/SDK.Ads/AdsCore.h"

namespace SDK::ZAds {

using SDK::Core::SDKDebug;

AdsLoadHandler::AdsLoadHandler(std::string loaderName, std::function<void()> loader)
    : _loaderName(std::move(loaderName)), _loader(std::move(loader)) {
    if (auto* s = SDK::Core::SDKSettings::Instance()) _retryDelay = s->retryDelay;
    AdsTasks::Start(AsyncLoad(), _life);
}

Engine::Routine AdsLoadHandler::AsyncLoad() {
    co_await Engine::NextFrame();
    Load();
}

Engine::Routine AdsLoadHandler::AsyncLoad(float delay, CancellationToken token) {
    auto wait = AdsTasks::Delay(delay, AdsClock::Realtime, token);
    co_await wait;
    if (token.IsCancellationRequested()) {
        SDKDebug::LogError(std::string("AdsLoadHandler.AsyncLoad Exception: ") + CancellationToken::kCanceledText);
        co_return;
    }
    Load();
}

void AdsLoadHandler::Load() {
    if (_loaded) return;
    _loaded = true;
    SDKDebug::Log("<color=green>" + _loaderName + "</color>");
    if (_loader) _loader();
}

void AdsLoadHandler::OnLoaded() {
    _loaded = false;
    _retryCount = 0;
    LogEvent("OnLoaded");
}

void AdsLoadHandler::OnClosed() {
    LogEvent("OnClosed");
    AdsTasks::Start(AsyncLoad(), _life);
}

void AdsLoadHandler::OnFailed() {
    ++_retryCount;
    _loaded = false;
    LogEvent("OnFailed");
    if (_retryCts) _retryCts->Cancel();
    _retryCts = std::make_shared<CancellationTokenSource>();
    AdsTasks::Start(AsyncLoad(static_cast<float>(_retryDelay), _retryCts->Token()), _life);
}

void AdsLoadHandler::LogEvent(const char* eventName) const {
    SDKDebug::Log("<color=orange>" + _loaderName + " " + eventName + " " + (_loaded ? "True" : "False") +
                  " RetryCount: " + std::to_string(_retryCount) + " RetryDelay: " + std::to_string(_retryDelay) +
                  "</color>");
}

} // namespace SDK::ZAds
