/*
 * Gives each SDK case its own preferences file and freshly reset global state on top of the engine
 * fixture. SetUp opens the store, resets the SDK, installs the desktop services and then puts
 * default settings in place; TearDown undoes this largely in reverse. Cases then act on the SDK
 * and read back what happened through the record files in the data dir and the captured log lines.
 */
#pragma once
// The SDK on a headless engine: a fresh data dir with its own preferences file, the desktop
// Java side with its stand-ins, default SDK settings, the device clock replaceable, and every
// SDK cache cleared between cases.
#include "Bridge/Java/CallLog.h"
#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/DesktopServices.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/AppState/AppStateEventClient.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"
#include "GameSDK/SDK.Core/SDKClock.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include "GameSDK/SDK.Core/Track/AppTrackEventUtils.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "GameSDK/SDK.Runtime/ZTrack/TrackUtils.h"
#include "support/EngineFixture.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

namespace TestSupport {

class SDKFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The random number and the process id keep test processes running side by side out of
        // each other's directories.
        dataDir = std::filesystem::temp_directory_path() /
                  ("qb-sdk-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::Open((dataDir / "prefs.json").string());
        Engine::PlayerPrefs::DeleteAll();
        ResetSdk();
        Bridge::Services::InstallDesktopServices(*app, dataDir.string());
        SDK::Core::SDKSettings::SetInstance(std::make_unique<SDK::Core::SDKSettings>());
        SDK::Core::SDKThreadDispatcher::Initialize();
    }
    void TearDown() override {
        // The SDK is reset while the services are still installed, and the preferences are closed
        // before their directory goes.
        ResetSdk();
        Bridge::Services::ResetDesktopServices();
        SDK::Core::SDKSettings::SetInstance(nullptr);
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
        // With an error code, remove_all reports a failed delete there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    static void ResetSdk() {
        Bridge::JavaThreads::Reset();
        SDK::Runtime::SDKManager::Reset();
        SDK::Core::SDKThreadDispatcher::Clear();
        SDK::Core::SDKAndroidUtils::Reset();
        SDK::Core::AppStateEventNotifier::Reset();
        SDK::ZTrack::TrackUtils::Reset();
        SDK::Core::SDKClock::SetSource(nullptr);
        SDK::Core::AppTrackEventUtils::ClearClients();
    }
    SDK::Core::SDKSettings& Settings() { return *SDK::Core::SDKSettings::Instance(); }
    std::vector<nlohmann::json> Records(const std::string& file) const {
        std::vector<nlohmann::json> out;
        // A file that was never written yields an empty list, since getline fails at once; a blank
        // or malformed line makes the parse throw.
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::size_t LogCount(const std::string& part) const {
        std::size_t n = 0;
        // Counts matching lines, not occurrences: a line holding the text twice adds one.
        for (auto& l : log.lines)
            n += l.second.find(part) != std::string::npos;
        return n;
    }

    std::filesystem::path dataDir;
};

} // namespace TestSupport
