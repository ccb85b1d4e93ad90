/*
 * Keeps remote configuration text and its listeners, and records analytics events. Initialize
 * loads the text from the data dir, so it must run after the dir is set. The event methods each
 * build two forms of the same event, an argument list for the CallLog and a JSON line for the
 * record file, and pass both to Record. One mutex guards the configuration and listeners; file
 * access and listener calls happen outside it.
 */
#include "Bridge/Services/GameAnalytics/GameAnalyticsService.h"

#include "Bridge/Java/CallLog.h"
#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/DesktopServices.h"
#include "Engine/Core/Debug.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Bridge::Services {

namespace {
struct State {
    std::mutex mutex;
    bool initialized = false;
    bool ready = false;
    std::string content = "{}";
    std::map<int, std::function<void()>> listeners;
    // Reset leaves this counter alone, so an old handle cannot remove a newer listener: after
    // handles 1 and 2 and a Reset, the next is 3.
    int next = 1;
};
State& Current() {
    static State s;
    return s;
}

void Record(const std::string& method, JavaArgs args, nlohmann::json line) {
    CallLog::Record({CallKind::Static, GameAnalyticsService::kLogClass, method, std::move(args)});
    AppendRecord(GameAnalyticsService::kRecordFile, line.dump());
}

// The listeners are copied under the lock and run later without it, so they may call back into
// this service without deadlock. They run in handle order, and one removed after the copy is still
// called.
void Notify() {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(Current().mutex);
        for (auto& [h, fn] : Current().listeners)
            listeners.push_back(fn);
    }
    JavaThreads::Background().Post([listeners] {
        for (auto& fn : listeners)
            fn();
    });
}
} // namespace

void GameAnalyticsService::Register() {
    Reset();
}

void GameAnalyticsService::Initialize() {
    std::string content = "{}";
    if (!DataDir().empty()) {
        auto path = std::filesystem::path(DataDir()) / kRemoteConfigFile;
        std::ifstream in(path);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            // The text is taken as it is, without parsing. An existing but empty file gives an
            // empty string, not "{}".
            content = text.str();
        }
    }
    {
        std::lock_guard lock(Current().mutex);
        Current().initialized = true;
        // Listeners are not notified here, only by SetRemoteConfigs, so callers must also check
        // IsRemoteConfigsReady. Calling Initialize again replaces text given to SetRemoteConfigs.
        Current().ready = true;
        Current().content = content;
    }
    Record("initialize", {}, {{"event", "initialize"}});
}

bool GameAnalyticsService::IsInitialized() {
    std::lock_guard lock(Current().mutex);
    return Current().initialized;
}

int GameAnalyticsService::AddRemoteConfigsListener(std::function<void()> listener) {
    std::lock_guard lock(Current().mutex);
    int h = Current().next++;
    Current().listeners[h] = std::move(listener);
    return h;
}

void GameAnalyticsService::RemoveRemoteConfigsListener(int handle) {
    std::lock_guard lock(Current().mutex);
    Current().listeners.erase(handle);
}

bool GameAnalyticsService::IsRemoteConfigsReady() {
    std::lock_guard lock(Current().mutex);
    return Current().ready;
}

std::string GameAnalyticsService::GetRemoteConfigsContentAsString() {
    std::lock_guard lock(Current().mutex);
    return Current().content;
}

void GameAnalyticsService::AddProgressionEvent(int status, const std::vector<std::string>& parts,
                                               std::optional<int> score) {
    // The parts are flattened in the argument list but stay an array in the JSON. Status 2, parts
    // "w1" and "l3" and score 50 give the arguments 2, "w1", "l3", 50 and a line with
    // "parts":["w1","l3"] and "score":50. Without a score, both forms leave it out.
    JavaArgs args{status};
    for (auto& p : parts)
        args.emplace_back(p);
    nlohmann::json j{{"event", "progression"}, {"status", status}, {"parts", parts}};
    if (score) {
        args.emplace_back(*score);
        j["score"] = *score;
    }
    Record("addProgressionEvent", std::move(args), std::move(j));
}

void GameAnalyticsService::AddDesignEvent(const std::string& eventName) {
    Record("addDesignEvent", {eventName}, {{"event", "design"}, {"name", eventName}});
}

void GameAnalyticsService::AddAdEvent(int action, int type, const std::string& adSdkName,
                                      const std::string& placement, std::optional<int> noAdReason) {
    JavaArgs args{action, type, adSdkName, placement};
    nlohmann::json j{
        {"event", "ad"}, {"action", action}, {"type", type}, {"adSdk", adSdkName}, {"placement", placement}};
    if (noAdReason) {
        args.emplace_back(*noAdReason);
        j["noAdReason"] = *noAdReason;
    }
    Record("addAdEvent", std::move(args), std::move(j));
}

void GameAnalyticsService::SetRemoteConfigs(const std::string& content) {
    {
        std::lock_guard lock(Current().mutex);
        Current().content = content;
        // Makes the configuration ready even if Initialize has not run; IsInitialized is
        // unaffected.
        Current().ready = true;
    }
    Notify();
}

void GameAnalyticsService::Reset() {
    std::lock_guard lock(Current().mutex);
    Current().initialized = false;
    Current().ready = false;
    Current().content = "{}";
    Current().listeners.clear();
}

} // namespace Bridge::Services
