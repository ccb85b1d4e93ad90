#pragma once
// The game-analytics service SDK on desktop. Events (progression, design, ad) are written as
// JSON lines to "analytics.jsonl" in the data dir and into the CallLog under the class name
// "GameAnalytics". Remote configuration is read at Initialize from "remote_config.json" in the
// data dir (an absent file gives an empty configuration) and is ready from then on; SetRemoteConfigs
// replaces it and notifies the listeners from the Java background thread, as a fetch would.
// The status, action, type and reason numbers are the service's own (progression Start 1,
// Complete 2, Fail 3). Callable from any thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Bridge::Services {

class GameAnalyticsService {
public:
    static constexpr const char* kLogClass = "GameAnalytics";
    static constexpr const char* kRecordFile = "analytics.jsonl";
    static constexpr const char* kRemoteConfigFile = "remote_config.json";

    static void Register(); // nothing to register with the class host; resets the state
    static void Initialize();
    static bool IsInitialized();
    // Returns a handle for RemoveRemoteConfigsListener.
    static int AddRemoteConfigsListener(std::function<void()> listener);
    static void RemoveRemoteConfigsListener(int handle);
    static bool IsRemoteConfigsReady();
    static std::string GetRemoteConfigsContentAsString();

    static void AddProgressionEvent(int status, const std::vector<std::string>& parts,
                                    std::optional<int> score = {});
    static void AddDesignEvent(const std::string& eventName);
    static void AddAdEvent(int action, int type, const std::string& adSdkName, const std::string& placement,
                           std::optional<int> noAdReason = {});

    // Tests and tools: new remote configuration text (need not be valid JSON).
    static void SetRemoteConfigs(const std::string& content);
    static void Reset();
};

} // namespace Bridge::Services
