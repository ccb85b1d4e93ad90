#pragma once
// The real game, headless, with the UIForm table loaded, for tests of the game's forms: open a
// form by id, step frames, tap its nodes by name.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Assets/Assets.h"
#include "Engine/UI/Screen.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "support/GameHarness.h"
#include <string>

namespace TestSupport {

class FormHarness : public GameHarness {
protected:
    // A quiet game: no procedure chain runs, so only the forms a test opens are up.
    void SetUp() override {
        static int counter = 0;
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dataDir = std::filesystem::temp_directory_path() /
                  ("qb_forms_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        BootAt(540, 1080);
    }
    void TearDown() override {
        GameHarness::TearDown();
        Engine::Screen::ResetSafeArea();
        Bridge::Services::OverseasAdSdk::Instance().SetSettings({});
    }

    // No app-open or interstitial ad covers the forms; rewarded ads load quickly and pay after a
    // short show.
    static void QuietAds() {
        using namespace Bridge::Services;
        auto& ads = OverseasAdSdk::Instance();
        ads.SetLoadOutcome(StandInAdKind::AppOpen, AdLoadOutcome::NoFill);
        ads.SetLoadOutcome(StandInAdKind::Interstitial, AdLoadOutcome::NoFill);
        ads.SetDelays(0.1, 0.1, 0.5);
    }

    // Starts the game again on a window of its own size and safe area ("x,y,w,h", empty: the
    // whole window), for looking at the forms on other screens.
    void BootAt(int width, int height, const std::string& safeArea = "") {
        Shutdown();
        Engine::Screen::ResetSafeArea();
        // A fresh ad stand-in: no settings, ads or retries left over from an earlier test.
        Bridge::Services::OverseasAdSdk::Instance().WaitIdle(1.0);
        Bridge::Services::OverseasAdSdk::Instance().Reset();
        SDK::Runtime::SDKManager::Reset();
        Engine::Time::Reset();
        Engine::AppOptions o;
        o.headless = true;
        o.seed = 1234;
        o.hasSeed = true;
        o.dataDir = dataDir.string();
        o.width = width;
        o.height = height;
        o.safeArea = safeArea;
        app = std::make_unique<Engine::Application>(o);
        ASSERT_TRUE(app->Init());
        Engine::Input::Reset();
        ::Boot::BootOptions boot;
        boot.dataDir = o.dataDir;
        boot.startGameFlow = false;
        ::Boot::Start(*app, boot);
        QuietAds();
        LoadTable<RunTime::DRUIForm>("UIForm");
    }

    template <class Row> void LoadTable(const std::string& name) {
        auto* tables = RunTime::GameEntry::DataTable();
        ASSERT_NE(tables, nullptr);
        if (tables->HasDataTable<Row>()) return;
        auto* table = tables->CreateDataTable<Row>();
        std::string path = "Assets/GameMain/DataTables/" + name + ".txt";
        auto text = Engine::Assets::LoadText(path);
        ASSERT_TRUE(text.has_value()) << path;
        std::string error;
        ASSERT_TRUE(table->ParseData(*text, path, &error)) << error;
    }

    Framework::UIComponent& ui() { return *RunTime::GameEntry::UI(); }
    std::optional<int> Open(RunTime::UIFormId id, Framework::UserData data = {}) {
        return RunTime::UIExtension::OpenUIForm(ui(), id, std::move(data));
    }
    // Opens and steps until the form is up.
    template <class T = RunTime::GUIForm> T* OpenNow(RunTime::UIFormId id, Framework::UserData data = {}) {
        auto serial = Open(id, std::move(data));
        if (!serial) return nullptr;
        Step();
        return dynamic_cast<T*>(ui().GetUIForm(*serial));
    }
    bool IsOpen(RunTime::UIFormId id) { return RunTime::UIExtension::HasUIForm(ui(), id); }
};

} // namespace TestSupport
