#include "Bridge/Services/DesktopServices.h"

#include "Bridge/Java/CallLog.h"
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/Activity/ActivityStandIn.h"
#include "Bridge/Services/Ads/OverseasAdStandIn.h"
#include "Bridge/Services/AdvertisingId/AdvertisingIdStandIn.h"
#include "Bridge/Services/AppState/AppStateStandIn.h"
#include "Bridge/Services/CommonTool/CommonToolStandIn.h"
#include "Bridge/Services/GameAnalytics/GameAnalyticsService.h"
#include "Bridge/Services/QuarnExchange/QuarnExchangeStandIn.h"
#include "Bridge/Services/Tarv/TarvStandIn.h"
#include "Bridge/Services/Track/TrackStandIn.h"
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Bridge::Services {

namespace {
struct Files {
    std::mutex mutex;
    std::string dataDir;
};
Files& Current() {
    static Files f;
    return f;
}
} // namespace

void InstallDesktopServices(Engine::Application& app, const std::string& dataDir) {
    {
        // Stored before anything is registered, so a service that runs from then on finds the dir
        // in place.
        std::lock_guard lock(Current().mutex);
        Current().dataDir = dataDir;
    }
    CallLog::SetMainThread();
    ClassHost::Install(app);
    ActivityStandIn::Register();
    AdvertisingIdStandIn::Register();
    CommonToolStandIn::Register();
    TrackStandIn::Register();
    TarvStandIn::Register();
    AppStateStandIn::Register();
    GameAnalyticsService::Register();
    OverseasAdStandIn::Register();
    app.AddPauseListener([](bool paused) { AppStateStandIn::OnPause(paused); });
    app.AddFocusListener([](bool focused) { AppStateStandIn::OnFocus(focused); });
}

void ResetDesktopServices() {
    // The Java threads are reset first, before the classes and state that their work may use are
    // cleared.
    JavaThreads::Reset();
    ClassHost::Clear();
    CallLog::Clear();
    ActivityStandIn::Reset();
    AdvertisingIdStandIn::Reset();
    TrackStandIn::Reset();
    AppStateStandIn::Reset();
    GameAnalyticsService::Reset();
    OverseasAdStandIn::Reset();
    QuarnExchangeStandIn::Reset();
    std::lock_guard lock(Current().mutex);
    Current().dataDir.clear();
}

const std::string& DataDir() {
    // Set once at install, before any other thread reads it.
    return Current().dataDir;
}

void AppendRecord(const std::string& fileName, const std::string& line) {
    // Held for the whole write, so lines from different threads cannot mix. AppendRecord must not
    // be called with this mutex held.
    std::lock_guard lock(Current().mutex);
    if (Current().dataDir.empty()) return;
    auto path = std::filesystem::path(Current().dataDir) / fileName;
    // Append mode creates a missing file but not a missing directory; in that case the line is
    // dropped with a warning.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        Engine::Debug::LogWarning("Cannot write the record file " + path.string());
        return;
    }
    out << line << '\n';
}

} // namespace Bridge::Services
