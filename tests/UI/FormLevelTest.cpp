/*
 * Drives the level's forms (HUD, guided lead, success and fail) through a running app and checks
 * what they do to game speed, saved gems and events. The shared fixture hooks counters to the
 * touch, reset, success and fail events; a test then sets game data, opens a form, presses, steps
 * frames and reads the counters. Frame steps move the engine's clock, while the ad SDK answers in
 * real time, so tests that need a loaded ad wait for it before they open the form. Game data has
 * to be set before the opening, since the forms take their numbers from it then.
 */
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Text.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/FsmState/GameMode/LimitedTimeGameState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/UI/FailForm.h"
#include "GameMain/Scripts/UI/GameForm.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/SuccessForm.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "UI/FormFixture.h"
#include <chrono>
#include <thread>

using namespace RunTime;
using Bridge::Services::AdLoadOutcome;
using Bridge::Services::AdRewardOutcome;
using Bridge::Services::AdShowOutcome;
using Bridge::Services::OverseasAdSdk;
using Bridge::Services::StandInAdKind;

namespace {

class LevelForms : public TestSupport::FormHarness {
protected:
    void SetUp() override {
        FormHarness::SetUp();
        // All three ad delays are cut to 0.05 so that the answers arrive well within the frame
        // budget of StepRealUntil.
        OverseasAdSdk::Instance().SetDelays(0.05, 0.05, 0.05);
        Listen<GameTouchEventArgs>(touches);
        Listen<GameResetEventArgs>(resets);
        Listen<GameSuccessEventArgs>(successes);
        Listen<GameFailEventArgs>(fails);
    }
    // The handler keeps a reference to the counter for as long as it is subscribed, so pass a
    // member of the fixture, not a local of a test.
    template <class E> void Listen(int& count) {
        GameEntry::Event()->Subscribe<E>([&count](void*, E&) { ++count; });
    }
    // Steps with the ad SDK's threads given real time to answer.
    template <class F> bool StepRealUntil(F pred, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no step. With
        // the default 600 frames the sleeps alone give the ad threads at least 1.2 s.
        for (int i = 0; i < frames && !pred(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            OverseasAdSdk::Instance().WaitIdle(0.05);
            Step();
        }
        // Asked once more after the loop, so a condition met by the last step still counts. On
        // success it therefore runs twice, and the second answer is the one returned: mind this
        // when the condition has side effects.
        return pred();
    }
    // A null answer and a false value both count as not loaded.
    bool RewardedLoaded() {
        auto* loaded = SDK::Runtime::SDKManager::OnLoadRewardedAd();
        return loaded && loaded->Value();
    }
    std::string TextOf(const char* name) {
        auto* go = app->scene().Find(name);
        auto* t = go ? go->GetComponentInChildren<Engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Looks at the named node itself, not below it as TextOf does, and gives null when the node or
    // the component is missing. Callers use the result directly, so the form has to be open.
    CusButton* ButtonOf(const char* name) {
        auto* go = app->scene().Find(name);
        return go ? go->GetComponent<CusButton>() : nullptr;
    }
    // Down and up are one frame apart; the up is left for the caller's next step, so step after
    // the last press before reading a counter.
    void Press(Engine::Vector2 at) {
        Engine::Input::InjectPointerDown(at);
        Step();
        Engine::Input::InjectPointerUp(at);
    }
    int touches = 0, resets = 0, successes = 0, fails = 0;
};

TEST_F(LevelForms, HudTouchesPassAtMostOncePerInterval) {
    ASSERT_NE(Engine::Camera::main(), nullptr);
    GameData::persistentData().SetLevel(3);
    ASSERT_NE(OpenNow(UIFormId::GameForm), nullptr);
    Step();
    Press({300, 600});
    Step(5); // 0.1 s later: refused
    Press({310, 600});
    Step(3);
    EXPECT_EQ(touches, 1);
    StepSeconds(0.2);
    Press({320, 600});
    Step(2);
    EXPECT_EQ(touches, 2);
    // At game speed 0 the game clock stands: of several touches none passes after the last one.
    GameEntry::Base()->SetGameSpeed(0);
    // Gaps of 0.2 s let a touch through above, so a limit kept in real time would pass all four
    // here and reach 6. The bound is 2 + 1 = 3 because the first touch may find its interval
    // already over when the clock stopped.
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.2);
        Press({330, 600});
    }
    Step(2);
    EXPECT_LE(touches, 3);
}

TEST_F(LevelForms, HudCountsEnemiesShowsTheClockAndOffersTheReturnFromLevelOne) {
    // Three ids make the first count 3; the death event for -1 below takes it to 2.
    GameData::transientData().EnemySet = {-1, -2, -3};
    LimitedTimeGameState timed;
    timed.elapsedTime = 2.5f;
    GameData::persistentData().SetLevel(0);
    // The state goes in as a pointer, so the open form follows later changes of elapsedTime. It
    // has to outlive the form's use of it.
    ASSERT_NE(OpenNow(UIFormId::GameForm, static_cast<GameState*>(&timed)), nullptr);
    Step();
    EXPECT_EQ(TextOf("EnemyCount"), "3");
    EXPECT_EQ(TextOf("Countdown"), "2"); // halves go to the even number
    // The two values are needed together: 2.5 shown as 2 rules out rounding halves up, and 3.5
    // shown as 4 rules out cutting the fraction off.
    timed.elapsedTime = 3.5f;
    Step();
    EXPECT_EQ(TextOf("Countdown"), "4");
    EXPECT_EQ(app->scene().Find("ToFrontPageBtn"), nullptr); // the tutorial has no way back
    GameEntry::Event()->Fire(nullptr, EnemyDeathEventArgs::Create(-1, {}));
    Step(2);
    EXPECT_EQ(TextOf("EnemyCount"), "2");
    // The second half needs a fresh opening, with level 1 saved and no state passed, which is why
    // the countdown box is absent there.
    ui().CloseUIForm(UIExtension::GetUIForm(ui(), UIFormId::GameForm));

    GameData::persistentData().SetLevel(1);
    ASSERT_NE(OpenNow(UIFormId::GameForm), nullptr);
    Step();
    EXPECT_EQ(app->scene().Find("CountdownBox"), nullptr);
    ASSERT_TRUE(TapNode("ToFrontPageBtn"));
    Step(2);
    ASSERT_TRUE(IsOpen(UIFormId::DialogForm));
    EXPECT_EQ(TextOf("Message"), "Do you want to return to the main page?");
    // The dialog holds the game by its speed. Confirming has to set it back to 1, or the reset
    // level would start frozen.
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    ASSERT_TRUE(TapNode("ConfirmButton"));
    Step(2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
}

TEST_F(LevelForms, ALeadTakesEveryPressOutsideItsClickArea) {
    GameData::persistentData().SetLevel(1);
    ASSERT_NE(OpenNow(UIFormId::GameForm), nullptr);
    LeadForm::LeadData lead;
    lead.maskPos = {0, -300, 0};
    ASSERT_NE(OpenNow(UIFormId::LeadForm, lead), nullptr);
    Step(2);
    // Taken after both forms are open, so the comparison covers the one tap below.
    int before = touches;
    // A true result says that the tap was made at the node's place, not that the button received
    // it; the dialog staying closed shows that the lead took the press.
    ASSERT_TRUE(TapNode("ToFrontPageBtn"));
    Step(2);
    EXPECT_FALSE(IsOpen(UIFormId::DialogForm));
    EXPECT_EQ(touches, before);
    EXPECT_TRUE(IsOpen(UIFormId::LeadForm));
}

// The angles bracket the edges of the bands: 6 gives way to 2 between -21.5 and -21, and 2 to 5
// between 33.4 and 33.5. The edge between 3 and 6 is held more loosely, somewhere from -75 to -60.
// RatioOf is static, so no app is booted.
TEST(SuccessFormNeedle, BandsOfTheAngle) {
    struct {
        float angle;
        int ratio;
    } cases[] = {{-90, 3}, {-75, 3},   {-60, 6},   {-21.5f, 6}, {-21, 2},
                 {0, 2},   {33.4f, 2}, {33.5f, 5}, {90, 5}};
    for (auto c : cases)
        EXPECT_EQ(SuccessForm::RatioOf(c.angle), c.ratio) << c.angle;
}

class SuccessPay : public LevelForms {
protected:
    // Saved gems start at 100, so a payout reads as the difference: 110 is 10 paid once, 130 is 10
    // paid three times. The saved key total is left alone; a test that needs it sets it first.
    SuccessForm* OpenWon(int gems, int keysPicked = 0) {
        GameData::persistentData().SetGem(100);
        GameData::transientData().GemCount = gems;
        GameData::transientData().KeyCount = keysPicked;
        return OpenNow<SuccessForm>(UIFormId::SuccessForm);
    }
    int Gem() { return GameData::persistentData().Gem(); }
};

TEST_F(SuccessPay, NoThanksPaysThePlainAmountInIconsAndTheRestAtTheEnd) {
    auto* form = OpenWon(10);
    ASSERT_NE(form, nullptr);
    // Game speed stays 0 while the form is open, yet the payment and the closing below go on, so
    // their timers must not run on the game clock.
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    ASSERT_TRUE(TapNode("NoWatchTvBtn"));
    EXPECT_TRUE(form->Selected());
    // One choice locks the other button, so the same win cannot be paid by both.
    EXPECT_EQ(ButtonOf("WatchTvBtn")->State(), BtnState::NoInteraction);
    StepSeconds(1.5);
    EXPECT_EQ(Gem(), 110); // two icons of 4 landed, the last 2 paid at the end
    // Times from the tap: gems complete by 1.5 s, the success event between 1.5 and 2.5 s, the
    // form gone by 3.6 s. The event must not come before the payment is complete.
    EXPECT_EQ(successes, 0);
    StepSeconds(1.0);
    EXPECT_EQ(successes, 1);
    StepSeconds(1.1);
    EXPECT_FALSE(IsOpen(UIFormId::SuccessForm));
}

TEST_F(SuccessPay, AWatchedAdPaysTheNeedlesMultiple) {
    // The ad has to be loaded before the click; without one the form pays the plain amount, as the
    // next test shows.
    ASSERT_TRUE(StepRealUntil([&] { return RewardedLoaded(); }));
    auto* form = OpenWon(10);
    ASSERT_NE(form, nullptr);
    // No frame is stepped between setting the angle and the click, so the multiple is that of -75,
    // which is 3: 100 + 10 x 3 = 130.
    form->SetNeedleAngle(-75);
    EXPECT_EQ(TextOf("ShowReward"), "Collect 3X");
    form->OnClick_WatchTv();
    ASSERT_TRUE(StepRealUntil([&] { return Gem() == 130; }, 900));
    StepSeconds(3);
    EXPECT_EQ(successes, 1);
}

TEST_F(SuccessPay, AnAdThatDoesNotRewardOrIsMissingPaysThePlainAmount) {
    // The first round shows an ad that gives no reward, the second has no ad to show. Both must
    // end at 100 + 8 = 108, where the needle's multiple would have given 124.
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        if (loaded) {
            OverseasAdSdk::Instance().SetRewardOutcome(AdRewardOutcome::Fail);
            ASSERT_TRUE(StepRealUntil([&] { return RewardedLoaded(); }));
        } else {
            OverseasAdSdk::Instance().SetLoadOutcome(StandInAdKind::Rewarded, AdLoadOutcome::NoFill);
            // The ad from the first round may still be loaded, so this waits for it to go. The
            // result is not asserted.
            StepRealUntil([&] { return !RewardedLoaded(); });
        }
        // Both rounds share one fixture, so the count starts again for each.
        successes = 0;
        auto* form = OpenWon(8);
        ASSERT_NE(form, nullptr);
        form->SetNeedleAngle(-75);
        form->OnClick_WatchTv();
        ASSERT_TRUE(StepRealUntil([&] { return Gem() == 108; }, 900));
        // The shown ad is closed by hand; with no ad the condition holds at once. The result is
        // dropped because StepRealUntil asks twice and the second close may find nothing.
        StepRealUntil([&] { return OverseasAdSdk::Instance().CloseShownAd() || !loaded; }, 60);
        StepSeconds(3.5);
        // Checked again after the ad has closed and the form has run out, so a late second payment
        // would show.
        EXPECT_EQ(Gem(), 108);
        EXPECT_EQ(successes, 1);
        EXPECT_FALSE(IsOpen(UIFormId::SuccessForm));
    }
}

TEST_F(SuccessPay, ThirdKeyBlinksTheKeysAndOpensTheTreasure) {
    GameData::persistentData().SetKey(2);
    auto* form = OpenWon(0, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(GameData::persistentData().Key(), 3);
    int keysShown = 0;
    // The path lookup from the form's transform also returns hidden nodes, so the active flags are
    // added up: three keys shown give 3.
    for (const char* k : {"KeyParent/Key0/Key", "KeyParent/Key1/Key", "KeyParent/Key2/Key"})
        keysShown += form->transform()->Find(k)->gameObject()->activeSelf();
    EXPECT_EQ(keysShown, 3);
    form->Onclick_NeedNot();
    // The moment matters: 2.1 s after the choice falls in a hidden phase of the blink. A change of
    // the blink's timing moves this sample.
    StepSeconds(2.1);
    EXPECT_FALSE(form->transform()->Find("KeyParent")->gameObject()->activeSelf()); // blinking
    StepSeconds(1.5);
    // With three keys the treasure comes first, so the success event must still be held back here.
    EXPECT_EQ(successes, 0);
    // Any of the three shows that the treasure form was asked for: an error that names it, the
    // open form, or one still loading.
    EXPECT_TRUE(log.ContainsError("TreasureForm") || IsOpen(UIFormId::TreasureForm) ||
                ui().IsLoadingUIForm(AssetUtility::GetUIFormAsset("TreasureForm")));
}

// A mode without player or state machine; the number of revive calls is the one thing it records.
class FakeMode : public GameModeBase {
public:
    int revived = 0;
    void InstantiatePlayer(const Framework::UserData&) override {}
    void RevivePlayer(const Framework::UserData&) override { ++revived; }
    void GameSuccess(const Framework::UserData&) override {}
    void GameFailure(const Framework::UserData&) override {}

protected:
    void InitFsm(const Framework::UserData&) override {}
};

class FailRevive : public LevelForms {
protected:
    // The form gets the address of the mode, which is why the mode is a member of the fixture and
    // not a local. The cast hands over a pointer to the base class, not to FakeMode.
    FailForm* OpenLost() { return OpenNow<FailForm>(UIFormId::FailForm, static_cast<GameModeBase*>(&mode)); }
    bool NoThanksShown() { return app->scene().Find("NeetNotBtn") != nullptr; }
    FakeMode mode;
};

TEST_F(FailRevive, CountDownShowsEachSecondThenGivesUp) {
    auto* form = OpenLost();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    std::vector<std::string> shown;
    // A label is noted when it differs from the last one, so five seconds of frames shrink to five
    // entries. The form is checked before the label is read, so the text of a closed form never
    // gets in; the limit of 360 frames ends the loop if it stays open.
    for (int i = 0; i < 60 * 6 && IsOpen(UIFormId::FailForm); ++i) {
        std::string t = TextOf("Time");
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // The form closes one step before the fail event is counted, so the event finds it already
    // gone.
    EXPECT_EQ(fails, 0);
    Step();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(mode.revived, 0);
}

TEST_F(FailRevive, NoThanksAppearsAfterTwoSecondsAndItsTimerEndsWithTheForm) {
    auto* form = OpenLost();
    EXPECT_FALSE(NoThanksShown());
    // The first opening closes at 1.0 s. At 1.0 + 0.5 + 0.8 = 2.3 s its two-second timer would be
    // over, but the second opening is then 0.8 s old and must still hide the button. At 0.8 + 1.3
    // = 2.1 s it shows.
    StepSeconds(1.0);
    ui().CloseUIForm(form);
    StepSeconds(0.5);
    OpenLost();
    StepSeconds(0.8); // the first opening's timer would have fired here
    EXPECT_FALSE(NoThanksShown());
    StepSeconds(1.3);
    EXPECT_TRUE(NoThanksShown());
}

TEST_F(FailRevive, ARewardedAdRevives) {
    ASSERT_TRUE(StepRealUntil([&] { return RewardedLoaded(); }));
    auto* form = OpenLost();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(TapNode("WatchTVBtn"));
    // Choosing the ad stops the countdown; otherwise it could run out and fail the level while the
    // ad plays.
    EXPECT_FALSE(form->IsCounting());
    ASSERT_TRUE(StepRealUntil([&] { return mode.revived == 1; }));
    Step();
    EXPECT_FALSE(IsOpen(UIFormId::FailForm));
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
    EXPECT_EQ(fails, 0);
}

TEST_F(FailRevive, AnAdThatFailsOrClosesWithoutRewardBringsTheButtonsBack) {
    // The first round shows an ad that closes without a reward, the second an ad that fails to
    // show.
    for (bool showError : {false, true}) {
        SCOPED_TRACE(showError);
        auto& ads = OverseasAdSdk::Instance();
        ads.SetRewardOutcome(AdRewardOutcome::Fail);
        ads.SetShowOutcome(StandInAdKind::Rewarded,
                           showError ? AdShowOutcome::ShowError : AdShowOutcome::Show);
        ASSERT_TRUE(StepRealUntil([&] { return RewardedLoaded(); }));
        auto* form = OpenLost();
        ASSERT_NE(form, nullptr);
        form->OnClick_WatchTv();
        EXPECT_EQ(ButtonOf("WatchTVBtn")->State(), BtnState::NoInteraction);
        // The close is tried on each pass because the ad comes up some time after the click. The
        // active button, not the result of the close, ends the wait.
        ASSERT_TRUE(StepRealUntil([&] {
            ads.CloseShownAd();
            return ButtonOf("WatchTVBtn")->State() == BtnState::Interactive;
        }));
        EXPECT_TRUE(NoThanksShown());
        // The countdown stays stopped after a failed ad, so the level is not lost until the player
        // declines.
        EXPECT_FALSE(form->IsCounting());
        EXPECT_EQ(mode.revived, 0);
        ASSERT_TRUE(TapNode("NeetNotBtn"));
        Step();
        // The counter runs on through both rounds: one fail after the first, two after the second.
        EXPECT_EQ(fails, showError ? 2 : 1);
        EXPECT_FALSE(IsOpen(UIFormId::FailForm));
    }
}

TEST_F(FailRevive, WithoutAModeItStartsNothing) {
    ASSERT_NE(OpenNow<FailForm>(UIFormId::FailForm), nullptr);
    // Six seconds is longer than the countdown of five, so a countdown started without a mode
    // would have fired the fail event by now.
    StepSeconds(6);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
}

} // namespace
