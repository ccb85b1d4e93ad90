/*
 * Checks the forms that lie over the game: the loading bar, the fade, the timed tip and the lead
 * form that marks a place to tap. The loading and fade forms share one handshake: opening them
 * runs an action that starts the build, a scene-finished event lets them go on, and the event's
 * callback runs as they finish. The tests fire that event by hand, which lets them choose the
 * frame it comes in. The lead tests instead compare node positions and tap the marked area.
 */
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/FadeForm.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/LoadingForm.h"
#include "GameMain/Scripts/UI/TipsForm.h"
#include "UI/FormFixture.h"

using namespace RunTime;

namespace {

class CoverForms : public TestSupport::FormHarness {
protected:
    // Stands in for the level's own report that it is built. The callback travels inside the
    // event, and the covering form runs it at its end; null is allowed.
    void SceneBuilt(std::function<void()> callBack) {
        GameEntry::Event()->Fire(nullptr, GameSceneLoadFinishEventArgs::Create(std::move(callBack)));
    }
    // Gives -1 when there is no bar, a value no real fill has.
    float Fill() {
        auto* go = app->scene().Find("ProgressBar");
        return go ? go->GetComponent<Engine::Image>()->fillAmount() : -1.0f;
    }
    float AlphaOf(GUIForm* form) { return form->GetComponent<Engine::CanvasGroup>()->alpha(); }
};

// The bar rises 0.6 a frame to 66, waits for the scene, holds 1 s, then rises to 100.
TEST_F(CoverForms, LoadingBarPausesAtTwoThirdsUntilTheSceneIsBuiltThenHoldsASecond) {
    // At frame 10 the bar is only at about 6, so the event comes long before the pause; at frame
    // 200 the bar has already been waiting at 66. Both must end the same way.
    for (int eventFrame : {10, 200}) {
        SCOPED_TRACE(eventFrame);
        int built = 0, done = 0;
        ASSERT_TRUE(Open(UIFormId::LoadingForm, [&] { ++built; }));
        Step();
        EXPECT_EQ(built, 1); // the level starts building as the form opens
        int frame = 1;
        for (; frame < eventFrame; ++frame)
            Step();
        SceneBuilt([&] { ++done; });
        EXPECT_LE(Fill(), 0.67f);
        // 110 frames reach 66; then a second of real time at 66.
        int reached = std::max(eventFrame, 112);
        for (; frame < reached; ++frame)
            Step();
        EXPECT_NEAR(Fill(), 0.66f, 0.01f);
        StepSeconds(0.9);
        EXPECT_NEAR(Fill(), 0.66f, 0.01f);
        EXPECT_EQ(done, 0);
        // 0.2 s takes the hold past its full second. The remaining 34 points at 0.6 a frame need
        // 57 frames, which fit in the 60 allowed here.
        StepSeconds(0.2 + 60 / 60.0);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(IsOpen(UIFormId::LoadingForm));
    }
}

TEST_F(CoverForms, SceneBuiltWithoutCallbackStillClosesTheCoveringForms) {
    Open(UIFormId::LoadingForm);
    Open(UIFormId::FadeForm);
    Step(2);
    SceneBuilt(nullptr);
    StepSeconds(4);
    EXPECT_FALSE(IsOpen(UIFormId::LoadingForm));
    EXPECT_FALSE(IsOpen(UIFormId::FadeForm));
}

TEST_F(CoverForms, FadeCoversBeforeTheActionAndUncoversBeforeTheCallback) {
    // -1 marks an action that has not run yet, as no real alpha is negative.
    float alphaAtBuild = -1, alphaAtDone = -1;
    int done = 0;
    auto* form = OpenNow<FadeForm>(UIFormId::FadeForm, [&] {
        alphaAtBuild = AlphaOf(UIExtension::GetUIForm(ui(), UIFormId::FadeForm));
    });
    ASSERT_NE(form, nullptr);
    GameEntry::Base()->SetGameSpeed(0); // the fade runs on unscaled time
    StepSeconds(0.2);
    EXPECT_GT(AlphaOf(form), 0.3f);
    EXPECT_LT(AlphaOf(form), 0.7f);
    EXPECT_EQ(alphaAtBuild, -1.0f);
    // Now 0.5 s in, the cover is complete, and the action must have seen it fully opaque.
    StepSeconds(0.3);
    EXPECT_EQ(alphaAtBuild, 1.0f);
    StepSeconds(1);
    EXPECT_EQ(AlphaOf(form), 1.0f); // stays covered until the scene is built
    SceneBuilt([&] {
        ++done;
        alphaAtDone = AlphaOf(UIExtension::GetUIForm(ui(), UIFormId::FadeForm));
    });
    StepSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(alphaAtDone, 0.0f);
    EXPECT_FALSE(IsOpen(UIFormId::FadeForm));
}

TEST_F(CoverForms, FadeOfZeroSecondsCoversAtOnce) {
    int built = 0;
    auto* form = OpenNow<FadeForm>(UIFormId::FadeForm, [&] { ++built; });
    ASSERT_NE(form, nullptr);
    // The fade time is set on the closed form and has to count at the next opening, so the test
    // relies on the form instance being reused.
    ui().CloseUIForm(form);
    form->SetFadeTime(0);
    Open(UIFormId::FadeForm, [&] { ++built; });
    Step(2);
    // The first opening was closed before its action ran, so only the second one counts.
    EXPECT_EQ(built, 1);
    SceneBuilt(nullptr);
    Step(3);
    EXPECT_FALSE(IsOpen(UIFormId::FadeForm));
}

TEST_F(CoverForms, TipFadesStaysOnGameTimeFadesAndCallsBack) {
    struct Case {
        float fadeTime;
        float waitTime;
    } cases[] = {{0.3f, 1.0f}, {0.0f, 0.5f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.fadeTime);
        auto* tip = OpenNow<TipsForm>(UIFormId::LimitedTimeForm);
        ASSERT_NE(tip, nullptr);
        // Closed and reopened so that the new times apply from the start of a showing. The checks
        // below still use this pointer, so the same instance has to come back.
        ui().CloseUIForm(tip);
        tip->SetFadeTime(c.fadeTime);
        tip->SetWaitTime(c.waitTime);
        int called = 0;
        Open(UIFormId::LimitedTimeForm, [&] { ++called; });
        Step(2);
        if (c.fadeTime == 0) {
            EXPECT_EQ(AlphaOf(tip), 1.0f);
        }
        StepSeconds(c.fadeTime + 0.1);
        EXPECT_EQ(AlphaOf(tip), 1.0f);
        // The stay is game time: at speed 0 the tip stays up.
        GameEntry::Base()->SetGameSpeed(0);
        // A second longer than the whole stay, so a tip that counted real time would be gone by
        // the next check.
        StepSeconds(c.waitTime + 1);
        EXPECT_TRUE(IsOpen(UIFormId::LimitedTimeForm));
        GameEntry::Base()->SetGameSpeed(1);
        // Enough for the whole stay, the fade out and a margin: 1.0 + 0.3 + 0.1 s in the first
        // case.
        StepSeconds(c.waitTime + c.fadeTime + 0.1);
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(IsOpen(UIFormId::LimitedTimeForm));
    }
}

class LeadPlacement : public TestSupport::FormHarness {
protected:
    Engine::RectTransform* Node(const char* name) {
        auto* go = app->scene().Find(name);
        return go ? Engine::RectTransform::Of(go) : nullptr;
    }
};

TEST_F(LeadPlacement, ClickAreaAndFingerOnPhoneAndWideScreens) {
    // The wide screen's safe area leaves 80 pixels free on the left and on the right: 80 + 1440 +
    // 80 = 1600.
    for (auto [w, h, safe] : {std::tuple{720, 1440, ""}, std::tuple{1600, 900, "80,0,1440,900"}}) {
        SCOPED_TRACE(w);
        // Replaces the running game, so node pointers from the pass before are no longer valid and
        // are looked up again below.
        BootAt(w, h, safe);
        int clicked = 0;
        LeadForm::LeadData d;
        d.maskPos = {120, -200, 0};
        d.maskRect = {220, 200};
        d.fingerPos = {105, -264, 0};
        d.textContent = "Tap here";
        d.callBack = [&] { ++clicked; };
        Open(UIFormId::LeadForm, d);
        Step(3);
        auto* mask = Node("OnclickBtn");
        ASSERT_NE(mask, nullptr);
        EXPECT_NEAR(mask->anchoredPosition().x, 120, 0.01);
        EXPECT_NEAR(mask->anchoredPosition().y, -200, 0.01);
        EXPECT_NEAR(mask->rect().width, 220, 0.01);
        EXPECT_NEAR(Node("FingerImg")->anchoredPosition().y, -264, 0.01);
        // The area is where the canvas says, on any screen: a tap at its centre hits it.
        Engine::Rect r = mask->screenRect();
        EXPECT_TRUE(Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)).Contains(r.center()));
        ASSERT_TRUE(TapNode("OnclickBtn"));
        EXPECT_EQ(clicked, 1);
        // The click position is in screen pixels, so it is compared with the centre of the screen
        // rectangle and not with the canvas position.
        EXPECT_NEAR(LeadForm::LastClickPosition().x, r.center().x, 1);
        EXPECT_FALSE(IsOpen(UIFormId::LeadForm));
    }
}

TEST_F(LeadPlacement, PointsAtAUIElement) {
    auto* target =
        Engine::RectTransform::Create(app->scene(), "Target", app->scene().Find("UI Root")->transform());
    target->SetAnchoredPosition({-150, 300});
    target->SetSizeDelta({120, 80});
    LeadForm::LeadData d;
    // With an element given, no mask or finger position is set; both have to follow from the
    // target.
    d.objTest = target->transform();
    Open(UIFormId::LeadForm, d);
    Step(3);
    auto* mask = Node("OnclickBtn");
    // Compared in world space, because an anchored position depends on the node's own parent and
    // anchors.
    EXPECT_NEAR(mask->transform()->position().x, target->transform()->position().x, 0.01);
    EXPECT_NEAR(mask->transform()->position().y, target->transform()->position().y, 0.01);
    Engine::Vector2 finger = Node("FingerImg")->anchoredPosition();
    // The finger stands 15 units left of and 64 below the area's anchored position, the same
    // distance as between the explicit positions in the test above: 105 - 120 and -264 + 200.
    EXPECT_NEAR(finger.x, mask->anchoredPosition().x - 15, 0.01);
    EXPECT_NEAR(finger.y, mask->anchoredPosition().y - 64, 0.01);
}

} // namespace
