// The game flow in the running game: the start-up chain, the first turn, the end of a level, and
// what happens when something the flow loads is missing or broken.
#include "Framework/Base/BaseComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/LevelMode.h"
#include "GameMain/Scripts/GameMode/PropsLeadMode.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "tests/Flow/FlowFixture.h"
#include <set>

using namespace RunTime;

namespace {

class Flow : public TestSupport::FlowHarness {
protected:
    void Fire(Framework::GameEventArgs* e) { GameEntry::Event()->Fire(nullptr, e); }
    // The HUD's play: every enemy of the level dies and the player too, in one frame.
    void KillAllEnemies() {
        auto ids = GameData::transientData().EnemySet;
        ASSERT_FALSE(ids.empty());
        for (int id : ids)
            Fire(EnemyDeathEventArgs::Create(id, {}));
    }
    bool FailFormRequested() { return IsOpen(UIFormId::FailForm) || log.ContainsError("FailForm.prefab"); }
};

} // namespace

TEST_F(Flow, AFreshSaveStartsTheTutorialBehindTheLoadingForm) {
    ASSERT_TRUE(StepUntil([&] { return Mode() != nullptr; }, 600));
    EXPECT_NE(dynamic_cast<TeachingMode*>(Mode()), nullptr);
    EXPECT_TRUE(IsOpen(UIFormId::LoadingForm));
    EXPECT_EQ(Progressions(1), 1); // the start of level 0 is reported too
    ASSERT_TRUE(StepUntilState("EnterTeachingState"));
    EXPECT_EQ(GameData::transientData().PlaySkinDic.size(), 8u);
    EXPECT_TRUE(GameData::transientData().Door);
    EXPECT_EQ(GameData::transientData().EnemySet.size(), 3u);
    EXPECT_TRUE(LoadFailure::StartupError().empty());
}

TEST_F(Flow, AWonLevelIgnoresALaterPlayerDeathAndRaisesTheLevel) {
    BootAtLevel(1);
    ASSERT_TRUE(StepUntilState("UsuallyGameState"));
    KillAllEnemies();
    // A bullet already in flight kills the player during the win banner.
    Fire(PlayerDeathEventArgs::Create());
    Step(2);
    EXPECT_TRUE(Mode()->IsLevelOver());
    EXPECT_EQ(Progressions(2), 1);
    EXPECT_EQ(Progressions(3), 0);
    StepSeconds(LevelMode::FailFormDelay + 1);
    EXPECT_FALSE(FailFormRequested());
    // The success form's end of the level: the next level, without the menu, behind the fade.
    Fire(GameSuccessEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return GameData::persistentData().Level() == 2; }, 10));
    ASSERT_TRUE(StepUntil([&] { return dynamic_cast<PropsLeadMode*>(Mode()) != nullptr; }, 600));
    EXPECT_FALSE(GameData::transientData().NeedEnterMenu);
    Shutdown();
    Boot();
    EXPECT_EQ(GameData::persistentData().Level(), 2);
}

TEST_F(Flow, ALostLevelIgnoresALaterKillAndItsFailFormTimerDiesWithTheTurn) {
    BootAtLevel(1);
    ASSERT_TRUE(StepUntilState("UsuallyGameState"));
    Fire(PlayerDeathEventArgs::Create());
    Step(2);
    KillAllEnemies();
    Step(2);
    EXPECT_EQ(Progressions(3), 1);
    EXPECT_EQ(Progressions(2), 0);
    // The defeat banner ends, and the mode's timer for the fail form starts.
    ASSERT_TRUE(StepUntil([&] { return Mode()->RunningTimerCount() == 1; }, 600));
    // The player returns to the front page before the fail form is due: the timer must not open
    // it over the next turn.
    auto* lostMode = Mode();
    Fire(GameResetEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return Mode() != lostMode && Mode(); }, 600));
    StepSeconds(LevelMode::FailFormDelay + 1);
    EXPECT_FALSE(FailFormRequested());
    EXPECT_TRUE(GameData::transientData().NeedEnterMenu);
    EXPECT_EQ(GameData::persistentData().Level(), 1);
}

// The player's blow lands as a bullet kills it: the guard dies a moment later, after the loss. It
// stays dead: after a revival the level has no guard left and is won when the player is back in.
TEST_F(Flow, AGuardThatDiesAsThePlayerFallsIsDeadAfterARevival) {
    BootAtLevel(1);
    ASSERT_TRUE(StepUntilState("UsuallyGameState"));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(GameData::transientData().Player); }, 1800));
    Fire(PlayerDeathEventArgs::Create());
    Step(2);
    KillAllEnemies();
    Step(2);
    ASSERT_TRUE(Mode()->IsLevelOver());
    EXPECT_TRUE(GameData::transientData().EnemySet.empty());
    Mode()->RevivePlayer({});
    EXPECT_FALSE(Mode()->IsLevelOver());
    ASSERT_TRUE(StepUntil([&] { return Mode()->IsLevelOver(); }, 1800)) << "the level can no longer be won";
    EXPECT_EQ(Progressions(2), 1);
}

TEST_F(Flow, ALossOpensTheFailFormThreeSecondsAfterTheBanner) {
    BootAtLevel(3);
    ASSERT_TRUE(StepUntilState("UsuallyGameState"));
    Fire(PlayerDeathEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return Mode()->RunningTimerCount() == 1; }, 600))
        << "the defeat banner never ended";
    StepSeconds(LevelMode::FailFormDelay - 0.5);
    EXPECT_FALSE(FailFormRequested());
    StepSeconds(1);
    EXPECT_TRUE(FailFormRequested());
}

TEST_F(Flow, APropsLeadWithoutItsObjectIsPlayedWithoutTheLead) {
    BootAtLevel(2);
    ReplaceAsset("Assets/GameMain/ScriptableObject/LevelData/Level_02.asset", Fixture("NoKey.asset"));
    ASSERT_TRUE(StepUntilState("PropsLeadState"));
    EXPECT_TRUE(log.ContainsWarning("played without the lead"));
    StepSeconds(3);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
    EXPECT_FALSE(IsOpen(UIFormId::LeadForm));
    EXPECT_GT(GameEntry::Entity()->GetEntityGroup("Player")->EntityCount(), 0u);
}

TEST_F(Flow, AStartUpTableThatDoesNotLoadQuitsWithItsName) {
    ReplaceAsset("Assets/GameMain/DataTables/Level.txt", std::string("\tnot a number\t\tx\n"));
    ASSERT_TRUE(StepUntil([&] { return app->quitting(); }, 30));
    EXPECT_NE(LoadFailure::StartupError().find("Level.txt"), std::string::npos);
    EXPECT_TRUE(log.ContainsError("Level.txt"));
}

TEST_F(Flow, AMissingPlayerSkinQuitsWithItsName) {
    ReplaceAsset("Assets/GameMain/ScriptableObject/PlayerSkin/Skin_03_Viper.asset", std::nullopt);
    ASSERT_TRUE(StepUntil([&] { return app->quitting(); }, 30));
    EXPECT_NE(LoadFailure::StartupError().find("Skin_03_Viper"), std::string::npos);
}

TEST_F(Flow, ALevelThatCannotBeBuiltIsShownAndUncovered) {
    struct Case {
        const char* what;
        std::optional<std::string> map;
        const char* message;
    } cases[] = {
        {"missing map", std::nullopt, "Level_01.asset"},
        {"no start door", Fixture("NoDoor.asset"), "no start door"},
        {"counts do not match", Fixture("CountMismatch.asset"), "level map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BootAtLevel(1);
        ReplaceAsset("Assets/GameMain/ScriptableObject/LevelData/Level_01.asset", c.map);
        ASSERT_TRUE(StepUntil([&] { return log.ContainsError("Level load failed"); }, 600));
        EXPECT_TRUE(log.ContainsError(c.message));
        // The cover goes and the message stays.
        ASSERT_TRUE(StepUntil([&] { return !IsOpen(UIFormId::LoadingForm); }, 600));
        EXPECT_TRUE(IsOpen(UIFormId::DialogForm));
        log.lines.clear();
    }
}

TEST_F(Flow, ALevelTableWithoutRowsIsALoadFailure) {
    ReplaceAsset("Assets/GameMain/DataTables/Level.txt", std::string("# no levels\n"));
    ASSERT_TRUE(StepUntil([&] { return log.ContainsError("the Level table has no rows"); }, 600));
    ASSERT_TRUE(StepUntil([&] { return !IsOpen(UIFormId::LoadingForm); }, 600));
    EXPECT_TRUE(IsOpen(UIFormId::DialogForm));
    EXPECT_FALSE(app->quitting());
}
