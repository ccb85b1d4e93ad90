#pragma once
// A headless app with a window-sized renderer, the desktop's Java side, and the overseas ad
// adapter over the stand-in ad SDK with zero delays, so each round trip takes a few frames.
#include "Bridge/Java/CallLog.h"
#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Bridge/Services/DesktopServices.h"
#include "Engine/Input/Input.h"
#include "GameSDK/SDK.Ads/OverseasAdsAdapter.h"
#include "GameSDK/SDK.Core/AppState/AppStateEventClient.h"
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include "GameSDK/SDK.Runtime/ZTrack/TrackUtils.h"
#include "support/EngineFixture.h"
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace AdsTests {

using Bridge::Services::AdLoadOutcome;
using Bridge::Services::OverseasAdSdk;
using Bridge::Services::StandInAdKind;
using SDK::Core::AdLoadState;
using SDK::Core::SDKSettings;

class AdsFixture : public TestSupport::EngineFixture {
protected:
    explicit AdsFixture(bool withWindow = true) : EngineFixture(withWindow) {}
    void SetUp() override {
        EngineFixture::SetUp();
        ResetSdk();
        Bridge::Services::InstallDesktopServices(*app, "");
        SDKSettings::SetInstance(std::make_unique<SDKSettings>());
        SDK::Core::SDKThreadDispatcher::Initialize();
        Sdk().SetDelays(0, 0, 0);
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        Bridge::JavaThreads::Reset();
        adapter.reset();
        ResetSdk();
        Bridge::Services::ResetDesktopServices();
        SDKSettings::SetInstance(nullptr);
        Engine::Input::Reset(); // a pointer a test pressed must not click the next test's ads
        EngineFixture::TearDown();
    }
    static void ResetSdk() {
        Bridge::JavaThreads::Reset();
        SDK::Core::SDKThreadDispatcher::Clear();
        SDK::Core::SDKAndroidUtils::Reset();
        SDK::Core::AppStateEventNotifier::Reset();
        SDK::ZTrack::TrackUtils::Reset();
    }
    static OverseasAdSdk& Sdk() { return OverseasAdSdk::Instance(); }
    static SDKSettings& Settings() { return *SDKSettings::Instance(); }

    // Makes the adapter and steps until the ad SDK reports it ready.
    void StartAds() {
        adapter = std::make_unique<SDK::ZOverseas::OverseasAdsAdapter>();
        adapter->Initialize();
        ASSERT_TRUE(StepUntil([&] { return adapter->Initialized(); }, 120));
    }
    std::size_t Loads(StandInAdKind kind) const {
        return Sdk().CountCalls(std::string("loadAd ") + Bridge::Services::StandInAdKindName(kind));
    }
    std::size_t LogCount(const std::string& part) const {
        std::size_t n = 0;
        for (auto& l : log.lines)
            n += l.second.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<SDK::ZOverseas::OverseasAdsAdapter> adapter;
    std::thread::id mainThread;
};

} // namespace AdsTests
