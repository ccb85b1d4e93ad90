#pragma once
// The real game, headless, for the meta-game's forms. QuietGame boots it without the game flow
// and loads what the forms read (the UIForm, GameTask, Reward, PlayerSkin and UISound tables and
// every player skin), so a test opens a form by id, taps its nodes by name and reads the saved
// balances. The ad stand-in can be told to pay, to close without paying, or to have nothing.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Assets/Assets.h"
#include "Engine/UI/Screen.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/TaskSystem.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "UI/FormFixture.h"
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace MetaTest {

enum class AdOutcome { Reward, CloseWithoutReward, Unavailable };

class MetaHarness : public TestSupport::FormHarness {
protected:
    void SetUp() override {
        static int counter = 0;
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dataDir = std::filesystem::temp_directory_path() /
                  ("qb_meta_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        QuietGame();
    }
    void TearDown() override {
        // Skin sprites must go while the engine that made them is still there.
        RunTime::GameData::transientData().PlaySkinDic.clear();
        GameHarness::TearDown();
        Engine::Screen::ResetSafeArea();
        RunTime::TaskSystem::Reset();
        Sdk().Reset();
    }

    // Boots again on the same data dir, without the game flow, with the ads as asked.
    void QuietGame(AdOutcome ads = AdOutcome::Reward) {
        RunTime::GameData::transientData().PlaySkinDic.clear();
        Shutdown();
        // No ad, setting or retry of an earlier game is left over, and the SDK starts again.
        Sdk().WaitIdle(1.0);
        Sdk().Reset();
        SDK::Runtime::SDKManager::Reset();
        Ads(ads);
        RunTime::TaskSystem::Reset();
        Engine::Time::Reset();
        Engine::AppOptions o;
        o.headless = true;
        o.seed = 1234;
        o.hasSeed = true;
        o.dataDir = dataDir.string();
        o.width = screenWidth;
        o.height = screenHeight;
        o.safeArea = safeArea;
        Engine::Screen::ResetSafeArea();
        app = std::make_unique<Engine::Application>(o);
        ASSERT_TRUE(app->Init());
        Engine::Input::Reset();
        Boot::Start(*app, {o.dataDir, false});
        Ads(ads);
        LoadTable<RunTime::DRUIForm>("UIForm");
        LoadTable<RunTime::DRGameTask>("GameTask");
        LoadTable<RunTime::DRReward>("Reward");
        LoadTable<RunTime::DRPlayerSkin>("PlayerSkin");
        LoadTable<RunTime::DRUISound>("UISound");
        LoadSkins();
    }

    // Rewarded ads load quickly; the show pays, closes unpaid, or there is none to show. No
    // app-open or interstitial ad covers the forms.
    void Ads(AdOutcome outcome) {
        using namespace Bridge::Services;
        auto& ads = OverseasAdSdk::Instance();
        ads.SetLoadOutcome(StandInAdKind::AppOpen, AdLoadOutcome::NoFill);
        ads.SetLoadOutcome(StandInAdKind::Interstitial, AdLoadOutcome::NoFill);
        ads.SetLoadOutcome(StandInAdKind::Rewarded,
                           outcome == AdOutcome::Unavailable ? AdLoadOutcome::NoFill : AdLoadOutcome::Fill);
        ads.SetRewardOutcome(outcome == AdOutcome::Reward ? AdRewardOutcome::Reward : AdRewardOutcome::Fail);
        ads.SetDelays(0.05, 0.05, 0.2);
    }
    static Bridge::Services::OverseasAdSdk& Sdk() { return Bridge::Services::OverseasAdSdk::Instance(); }

    // Steps frames, letting real time pass too (the ad stand-in answers from its own thread).
    template <class F> bool StepUntilReal(F pred, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    bool RewardedLoaded() {
        auto* loaded = SDK::Runtime::SDKManager::OnLoadRewardedAd();
        return loaded && loaded->Value();
    }
    // Watches the shown rewarded ad to its end and closes it; false when none is shown.
    bool FinishAd() {
        if (!StepUntilReal([&] { return Sdk().CloseButtonVisible(); }, 30)) return false;
        Sdk().CloseShownAd();
        StepUntilReal([&] { return !Sdk().OverlayShown(); });
        // The reward and the close reach the main thread from the stand-in's own thread.
        StepUntilReal([] { return false; }, 0.15);
        return true;
    }

    void LoadSkins() {
        auto& skins = RunTime::GameData::transientData().PlaySkinDic;
        skins.clear();
        auto* rows = RunTime::GameEntry::DataTable()->GetDataTable<RunTime::DRPlayerSkin>();
        for (auto* row : rows->GetAllDataRows()) {
            auto text =
                Engine::Assets::LoadText(RunTime::AssetUtility::GetPlayerSkinAsset(row->SkinAssetName));
            ASSERT_TRUE(text.has_value()) << row->SkinAssetName;
            skins[row->Id()] = RunTime::PlayerSkinSO::FromJson(nlohmann::json::parse(*text));
        }
    }

    RunTime::GameData::PersistentData& data() { return RunTime::GameData::persistentData(); }
    // The screen QuietGame boots on ("x,y,w,h" safe area, empty: the whole screen).
    int screenWidth = 540, screenHeight = 1080;
    std::string safeArea;
    template <class T> T* OpenNow(RunTime::UIFormId id, Framework::UserData userData = {}) {
        auto serial = RunTime::UIExtension::OpenUIForm(ui(), id, std::move(userData));
        if (!serial) return nullptr;
        Step(2);
        return dynamic_cast<T*>(ui().GetUIForm(*serial));
    }
    // Let the settings reach disk (they are written at the end of a frame).
    void Flush() {
        Step();
        if (auto* s = RunTime::GameEntry::Setting()) s->Save();
    }
    // A real tap at the centre of a node under root (names repeat between a form's parts).
    bool TapChild(Engine::Transform* root, const char* name) {
        Engine::Transform* t = RunTime::GUIForm::FindChild(root, name);
        auto* rect = t ? Engine::RectTransform::Of(t->gameObject()) : nullptr;
        if (!rect || !t->gameObject()->activeInHierarchy()) return false;
        Engine::Rect r = rect->screenRect();
        Tap(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("QB_META_SHOTS");
        std::filesystem::path base = dir ? dir : dataDir.string();
        std::filesystem::create_directories(base);
        EXPECT_TRUE(Screenshot((base / (name + ".png")).string()));
    }
};

} // namespace MetaTest
