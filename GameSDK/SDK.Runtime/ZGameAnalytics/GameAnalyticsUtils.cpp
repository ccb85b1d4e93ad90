/*
 * Sends game events to the analytics service and copies the service's remote configuration into
 * the preferences store. Initialize registers one listener, starts the service and requests a
 * copy; that request and later notifications take the same path, through the main-thread
 * dispatcher into a routine that waits for the configuration. Progression events share a stored
 * time stamp, from which the seconds spent are worked out. Exceptions from the service are turned
 * into log lines.
 */
#include "GameSDK/SDK.Runtime/ZGameAnalytics/GameAnalyticsUtils.h"

#include "Bridge/Services/GameAnalytics/GameAnalyticsService.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace SDK::ZGameAnalytics {

using namespace SDK::Core;
using Service = Bridge::Services::GameAnalyticsService;

namespace {
constexpr const char* kSpendKey = "GASpend";
// The listener's id from the service; 0 means that none is registered yet.
std::atomic<int> gListener{0};

std::string AdSdkName() {
    auto* s = SDKSettings::Instance();
    return s ? s->AdSdk() : ToString(AdSdk::None);
}
} // namespace

void GameAnalyticsUtils::Initialize() {
    try {
        // The handler is made once, however often Initialize runs.
        if (gListener.load() == 0)
            gListener = Service::AddRemoteConfigsListener([] { OnRemoteConfigsUpdatedEvent(); });
        Service::Initialize();
        // A copy is requested at once, without waiting for a notification. If a notification
        // follows, a second copy runs and simply writes the same keys again.
        OnRemoteConfigsUpdatedEvent();
        SDKDebug::Log("GameAnalyticsUtils:Initialize");
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("GameAnalyticsUtils:Initialize ") + e.what());
    }
}

void GameAnalyticsUtils::OnRemoteConfigsUpdatedEvent() {
    SDKDebug::Log("GameAnalyticsUtils:OnRemoteConfigsUpdatedEvent");
    // The notification may come from the service's thread; the copy runs on the main thread.
    // The hand-over is the wait for the next frame's update step: the dispatcher drains there.
    SDKThreadDispatcher::RunOnMainThread([] { SDKTask::Run(CopyRemoteConfigs()); });
}

Engine::Routine GameAnalyticsUtils::CopyRemoteConfigs() {
    // A named routine: awaiting a temporary awaiter with captures is not safe under g++ 12.
    auto ready = SDKTask::WaitUntil([] { return Service::IsRemoteConfigsReady(); });
    co_await std::move(ready);
    try {
        // Malformed text makes parse throw, and the handler below logs it; nothing has been stored
        // at that point. The ordered variant keeps the keys in the order of the text.
        auto json = nlohmann::ordered_json::parse(Service::GetRemoteConfigsContentAsString());
        if (!json.is_object()) throw std::runtime_error("the remote configuration is not a JSON object");
        SDKDebug::Log("GameAnalyticsUtils:" + json.dump());
        // Strings are stored without their JSON quotes, other values as JSON text:
        // {"a":"x","b":5,"c":[1,2]} stores x, 5 and [1,2]. The settings are updated only after
        // this loop, when the new values are in the store.
        for (auto& [key, value] : json.items())
            Engine::PlayerPrefs::SetString(key, value.is_string() ? value.get<std::string>() : value.dump());
        if (auto* settings = SDKSettings::Instance())
            settings->RemoteConfigsUpdate();
        else
            throw std::runtime_error("no SDK settings");
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("GameAnalyticsUtils:OnRemoteConfigsUpdatedEvent ") + e.what());
    }
}

void GameAnalyticsUtils::NewProgressionEvent(int level, GAProgressionStatus status) {
    Progression(level, nullptr, status);
}

void GameAnalyticsUtils::NewProgressionEvent(int level, const std::string& stage,
                                             GAProgressionStatus status) {
    Progression(level, &stage, status);
}

// Both public overloads end here. A null stage leaves the stage part out, while an empty string
// still adds "Stage_". Example: Start for level 3 at 100.0 s sends code 1 with "Level_3"; Complete
// at 142.7 s sends code 2 with "Level_3", "Spend_Seconds" and the score 42.
void GameAnalyticsUtils::Progression(int level, const std::string* stage, GAProgressionStatus status) {
    const float now = Engine::Time::time();
    try {
        std::vector<std::string> parts{"Level_" + std::to_string(level)};
        if (stage) parts.push_back("Stage_" + *stage);
        if (status == GAProgressionStatus::Start) {
            Service::AddProgressionEvent(1, parts);
        } else if (status == GAProgressionStatus::Complete || status == GAProgressionStatus::Fail) {
            // With no stored time the default is now, which gives a score of 0. The cast below
            // drops the fraction of a second.
            float since = Engine::PlayerPrefs::GetFloat(kSpendKey, now);
            int score = static_cast<int>(now - since);
            parts.push_back("Spend_Seconds");
            Service::AddProgressionEvent(status == GAProgressionStatus::Complete ? 2 : 3, parts, score);
        }
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("GameAnalyticsUtils:NewProgressionEvent ") + e.what());
    }
    // Outside the try block, so the time stamp moves on even when sending failed or the status was
    // none of the three handled; the next event counts from here.
    Engine::PlayerPrefs::SetFloat(kSpendKey, now);
}

void GameAnalyticsUtils::NewDesignEvent(const std::string& eventName) {
    try {
        Service::AddDesignEvent(eventName);
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("GameAnalyticsUtils:NewDesignEvent ") + e.what());
    }
}

void GameAnalyticsUtils::NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adPlacement,
                                    GAAdError adError) {
    std::string placement = adPlacement.empty() ? ToString(adType) + "_" + ToString(adAction) : adPlacement;
    std::string sdk = AdSdkName();
    SDKDebug::Log("NewAdEvent " + ToString(adAction) + " " + ToString(adType) + " " + ToString(adError) +
                  " " + sdk + " " + placement);
    int action = static_cast<int>(adAction);
    // Actions outside 1 to 6, and types outside 1 to 7 below, are sent as 0 instead of being
    // rejected.
    if (action < 1 || action > 6) action = 0;
    int type = static_cast<int>(adType);
    if (type < 1 || type > 7) type = 0;
    try {
        if (adError == GAAdError::None) {
            Service::AddAdEvent(action, type, sdk, placement);
        } else {
            int e = static_cast<int>(adError);
            // The service's error codes lie one below the enum's values: 2 to 7 become 1 to 6, so
            // 4 is sent as 3, and other values become 0. An event without an error uses the
            // shorter overload above.
            Service::AddAdEvent(action, type, sdk, placement, e >= 2 && e <= 7 ? e - 1 : 0);
        }
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("GameAnalyticsUtils:NewAdEvent ") + e.what());
    }
}

int GameAnalyticsUtils::ConvertStatus(int status) {
    return status >= 0 && status <= 2 ? status + 1 : 0;
}

} // namespace SDK::ZGameAnalytics
