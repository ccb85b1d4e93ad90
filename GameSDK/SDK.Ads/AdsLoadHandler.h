#pragma once
// Keeps one ad format loaded: the first load one frame after it is made, a reload one frame after
// each close, and after each failure a retry after a fixed delay of real time, without limit and
// without back-off (a new failure restarts the wait). The ad adapter makes one per format and
// reports the ad SDK's answers to it; `loaded` is true only while a load is in flight.
#include "Engine/Scene/Routine.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include <functional>
#include <memory>
#include <string>

namespace SDK::ZAds {

class AdsLoadHandler {
public:
    // loaderName is written into the handler's log lines ("LoadBannerView", ...).
    AdsLoadHandler(std::string loaderName, std::function<void()> loader);
    AdsLoadHandler(const AdsLoadHandler&) = delete;
    AdsLoadHandler& operator=(const AdsLoadHandler&) = delete;

    void Load();
    void OnLoaded();
    void OnClosed();
    void OnFailed();

    bool loaded() const { return _loaded; }
    int retryCount() const { return _retryCount; }
    int retryDelay() const { return _retryDelay; }
    const std::string& loaderName() const { return _loaderName; }

private:
    Engine::Routine AsyncLoad();
    Engine::Routine AsyncLoad(double delay, Core::CancellationToken token);
    void LogEvent(const char* eventName) const;

    std::string _loaderName;
    std::function<void()> _loader;
    bool _loaded = false;
    int _retryCount = 0;
    int _retryDelay = 3;
    Core::CancellationTokenSource _retryCts;
    std::shared_ptr<char> _life = std::make_shared<char>(0); // its routines end with it
};

} // namespace SDK::ZAds
