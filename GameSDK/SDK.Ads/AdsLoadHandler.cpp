/*
 * Drives one ad loader through an in-flight flag and two routines, one that loads on the next
 * frame and one that loads after a cancellable wait. Both go through Load, which sets the flag;
 * the reported results clear it or schedule the next attempt.
 */
#include "GameSDK/SDK.Ads/AdsLoadHandler.h"

#include "GameSDK/SDK.Ads/AdsCore.h"

namespace SDK::ZAds {

using Core::CancellationToken;
using Core::CancellationTokenSource;
using Core::DelayType;
using Core::SDKDebug;
using Core::SDKTask;

AdsLoadHandler::AdsLoadHandler(std::string loaderName, std::function<void()> loader)
    : _loaderName(std::move(loaderName)), _loader(std::move(loader)) {
    if (auto* s = SDK::Core::SDKSettings::Instance()) _retryDelay = s->retryDelay;
    SDKTask::Run(AsyncLoad(), _life);
}

Engine::Routine AdsLoadHandler::AsyncLoad() {
    co_await Engine::NextFrame();
    Load();
}

Engine::Routine AdsLoadHandler::AsyncLoad(double delay, CancellationToken token) {
    auto wait = SDKTask::Delay(delay, DelayType::Realtime, token);
    co_await std::move(wait);
    if (token.IsCancellationRequested()) {
        SDKDebug::LogError(std::string("AdsLoadHandler.AsyncLoad Exception: ") +
                           CancellationToken::kCanceledText);
        co_return;
    }
    Load();
}

void AdsLoadHandler::Load() {
    // A load in flight swallows further requests, so a retry and a reload that fall together start
    // one load.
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
    SDKTask::Run(AsyncLoad(), _life);
}

void AdsLoadHandler::OnFailed() {
    ++_retryCount;
    // Cleared before the retry is scheduled; left set, Load would return at once and the retry
    // would start nothing.
    _loaded = false;
    LogEvent("OnFailed");
    // Ends the earlier wait: with a delay of 3 seconds, failures at 0 and 2 seconds give one retry
    // at 5, and the first routine logs its cancellation.
    _retryCts.Cancel();
    _retryCts = CancellationTokenSource();
    SDKTask::Run(AsyncLoad(_retryDelay, _retryCts.Token()), _life);
}

void AdsLoadHandler::LogEvent(const char* eventName) const {
    SDKDebug::Log("<color=orange>" + _loaderName + " " + eventName + " " + (_loaded ? "True" : "False") +
                  " RetryCount: " + std::to_string(_retryCount) +
                  " RetryDelay: " + std::to_string(_retryDelay) + "</color>");
}

} // namespace SDK::ZAds
