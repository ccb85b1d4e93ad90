// A player's road through the flow from a fresh save: the tutorial played by taps on its hints,
// level 1 won, level 2's key lead, a loss, a revival, a loss and the menu. The HUD's touches are
// sent as the HUD sends them (a touch event at a screen point) and the result forms' ends as the
// forms end a level, so the road does not hang on a form that is not yet in the game. The saved
// level and gems are checked after each step and again in a new session on the same data dir.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GoldenKey.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "tests/Flow/FlowFixture.h"
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace RunTime;

namespace {

class FlowRoad : public TestSupport::FlowHarness {
protected:
    void Fire(Framework::GameEventArgs* e) { GameEntry::Event()->Fire(nullptr, e); }
    // A tap of the HUD on the world point p.
    void TouchWorld(const Engine::Vector3& p) {
        auto* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        Engine::Vector3 s = camera->WorldToScreenPoint(p);
        Fire(GameTouchEventArgs::Create(s.x, s.y, 0));
        Step();
    }
    Framework::EntityLogic* Hint() {
        if (auto* g = GameEntry::Entity()->GetEntityGroup("Effects"))
            for (auto* e : g->GetAllEntities())
                if (e->EntityAssetName() == TeachingMode::TouchHintAssetPath) return e;
        return nullptr;
    }
    bool PlayerIn() { return static_cast<bool>(GameData::transientData().Player); }
    // Taps the tutorial's hint once it is up; true when the state has moved on.
    bool PlayHint(const std::string& from) {
        if (!StepUntil([&] { return Hint() != nullptr || State().find(from) == std::string::npos; }, 1800))
            return false;
        for (int tries = 0; tries < 6 && State().find(from) != std::string::npos; ++tries) {
            if (auto* hint = Hint()) TouchWorld(hint->transform()->position());
            StepUntil([&] { return State().find(from) == std::string::npos; }, 300);
        }
        return State().find(from) == std::string::npos;
    }
    // What the success form does when its count-up ends.
    void SuccessFormEnds() {
        ASSERT_TRUE(StepUntil([&] { return Mode() && Mode()->IsLevelOver(); }, 1800));
        StepSeconds(1);
        Fire(GameSuccessEventArgs::Create());
        Step(2);
    }
    void Screenshot(const std::string& path) {
        // Kept for a look with QB_FLOW_SHOTS=dir.
        if (const char* dir = std::getenv("QB_FLOW_SHOTS")) {
            // The player has closed the app-open advertisement by now.
            auto& ads = Bridge::Services::OverseasAdSdk::Instance();
            if (ads.OverlayShown() && ads.CloseShownAd()) Step(2);
            GameHarness::Screenshot(std::string(dir) + "/" + std::filesystem::path(path).filename().string());
        }
    }
    void ExpectSaved(int level, int gems) {
        EXPECT_EQ(GameData::persistentData().Level(), level);
        EXPECT_EQ(GameData::persistentData().Gem(), gems);
    }
};

} // namespace

TEST_F(FlowRoad, FromAFreshSaveThroughTheTutorialTheFirstLevelsALossAndTheMenu) {
    // The tutorial, by taps on its three hints.
    ASSERT_TRUE(StepUntilState("EnterTeachingState"));
    ASSERT_TRUE(StepUntil([&] { return State().find("FirstClickState") != std::string::npos; }, 1800))
        << "the tutorial player did not walk in: " << State();
    ASSERT_TRUE(PlayHint("FirstClickState")) << State();
    ASSERT_TRUE(PlayHint("SecondClickState")) << State();
    ASSERT_TRUE(PlayHint("ThirdClickState") || Mode()->IsLevelOver()) << State();
    SuccessFormEnds();
    ExpectSaved(1, GameData::persistentData().Gem());
    int gems = GameData::persistentData().Gem();
    Screenshot((dataDir / "tutorial_won.png").string());

    // Level 1, built behind the fade, without the menu.
    ASSERT_TRUE(StepUntilState("UsuallyGameState"));
    EXPECT_FALSE(GameData::transientData().NeedEnterMenu);
    ASSERT_TRUE(StepUntil([&] { return PlayerIn(); }, 1800));
    Screenshot((dataDir / "level1.png").string());
    // Taps on the guard until the player has struck it down.
    for (int tries = 0; tries < 40 && !GameData::transientData().EnemySet.empty() && PlayerIn(); ++tries) {
        int id = *GameData::transientData().EnemySet.begin();
        if (auto* guard = GameEntry::Entity()->GetEntity(id)) TouchWorld(guard->transform()->position());
        StepSeconds(0.5);
    }
    ASSERT_TRUE(PlayerIn()) << "the guard won";
    SuccessFormEnds();
    ExpectSaved(2, gems);

    // Level 2: the key lead stops the game once the player is in.
    ASSERT_TRUE(StepUntilState("PropsLeadState"));
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UIFormId::LeadForm); }, 1800));
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    Step(3);
    // The pointer is on the key as the frozen camera shows it.
    auto* lead = dynamic_cast<LeadForm*>(UIExtension::GetUIForm(*GameEntry::UI(), UIFormId::LeadForm));
    ASSERT_TRUE(lead && lead->Data());
    Framework::EntityLogic* key = nullptr;
    for (auto* e : GameEntry::Entity()->GetAllLoadedEntities())
        if (dynamic_cast<GoldenKey*>(e)) key = e;
    ASSERT_NE(key, nullptr);
    Engine::Vector3 v = Engine::Camera::main()->WorldToViewportPoint(key->transform()->position());
    EXPECT_NEAR(lead->Data()->maskPos.x, v.x * 720 - 360, 1);
    EXPECT_NEAR(lead->Data()->maskPos.y, v.y * 1440 - 720, 1);
    Screenshot((dataDir / "key_lead.png").string());
    ASSERT_TRUE(ClickNode("OnclickBtn") || TapNode("OnclickBtn"));
    ASSERT_TRUE(StepUntil([&] { return !IsOpen(UIFormId::LeadForm); }, 60));
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);

    // A loss, a revival, a loss: the menu, here with the shop lead still pending on a fresh save.
    auto* mode = Mode();
    Fire(PlayerDeathEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return mode->IsLevelOver(); }, 60));
    StepSeconds(3.5);
    mode->RevivePlayer({});
    EXPECT_FALSE(mode->IsLevelOver());
    ASSERT_TRUE(StepUntil([&] { return PlayerIn(); }, 1800));
    Fire(PlayerDeathEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return mode->IsLevelOver(); }, 60));
    Fire(GameFailEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return Mode() != mode && Mode(); }, 600));
    ASSERT_TRUE(StepUntilState("OpenShopState"));
    EXPECT_TRUE(GameData::transientData().NeedEnterMenu);
    EXPECT_EQ(GameData::persistentData().ShowTurnTableLeadState, 3);
    EXPECT_TRUE(IsOpen(UIFormId::LeadForm));
    Screenshot((dataDir / "menu.png").string());
    ExpectSaved(2, gems);

    // A new session of the same player starts where the save says.
    Shutdown();
    Boot();
    ExpectSaved(2, gems);
    ASSERT_TRUE(StepUntilState("PropsLeadState"));
}
