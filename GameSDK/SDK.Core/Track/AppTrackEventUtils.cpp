#include "GameSDK/SDK.Core/Track/AppTrackEventUtils.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/SDKClock.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKSettings.h"

namespace SDK::Core {

namespace {
std::unique_ptr<std::vector<std::unique_ptr<IAppTrackEventClient>>> clients;
} // namespace

void AppTrackEventUtils::AddClient(std::unique_ptr<IAppTrackEventClient> client) {
    if (!client) return;
    client->Initialize();
    if (!clients) clients = std::make_unique<std::vector<std::unique_ptr<IAppTrackEventClient>>>();
    clients->push_back(std::move(client));
}

void AppTrackEventUtils::ClearClients() {
    clients.reset();
}

void AppTrackEventUtils::TrackEvent(AppTrackEventName eventName) {
    auto* settings = SDKSettings::Instance();
    if (!settings) return;
    const auto& table = settings->AppTrackEvents();
    auto it = table.find(eventName);
    if (it == table.end()) return;
    const AppTrackEvent& row = it->second;
    const std::string key = ToString(eventName);

    std::string stamp;
    const LocalDateTime now = SDKClock::LocalNow();
    switch (row.eventRule) {
    case AppTrackEventRule::FirstOnce:
    case AppTrackEventRule::FirstTime:
        if (!Engine::PlayerPrefs::HasKey(key)) stamp = SDKClock::DateTimeText(now);
        break;
    case AppTrackEventRule::EveryTime:
        stamp = SDKClock::DateTimeText(now);
        break;
    case AppTrackEventRule::EveryDay: {
        LocalDateTime midnight{now.year, now.month, now.day, 0, 0, 0};
        std::string today = SDKClock::DateTimeText(midnight);
        if (today != Engine::PlayerPrefs::GetString(key, "")) stamp = today;
        break;
    }
    default:
        break;
    }
    SDKDebug::Log("AppTrackEventClient TrackEvent " + key + " " + stamp);
    if (stamp.empty()) return;
    if (clients)
        for (auto& c : *clients)
            c->TrackEvent(row);
    Engine::PlayerPrefs::SetString(key, stamp);
}

void AppTrackEventUtils::TrackAdEvent(double value, const std::string& currency, const std::string& unitId,
                                      const std::string& format, const std::string& source) {
    if (!clients) return;
    for (auto& c : *clients)
        c->TrackAdEvent(value, currency, unitId, format, source);
}

} // namespace SDK::Core
