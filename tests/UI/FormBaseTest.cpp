/*
 * Checks the layout arithmetic of forms, the dialog from its parameters to its confirmation, and
 * the alpha fade coroutine. The arithmetic is called directly with plain numbers and needs no
 * running game. The other tests boot the headless game through the fixture; those for the dialog
 * open it, step a frame so it comes up, and then read or tap scene nodes by name.
 */
#include "Engine/Core/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/Text.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "GameMain/Scripts/UI/DialogForm.h"
#include "GameMain/Scripts/UI/DialogParams.h"
#include "UI/FormFixture.h"
#include <cmath>

using namespace RunTime;
using Engine::Vector2;

namespace {

// Adds nothing of its own; it gives a scene object a component that can start coroutines.
class Runner : public Engine::Behaviour {};

// Screen 1080 × 2160 pixels at canvas scale 1.5 (so the canvas is 720 × 1440 units).
TEST(GUIFormMaths, SafePanelAndBackground) {
    // The safe area is in pixels, while add and sub are in canvas units and are multiplied by the
    // scale before they move an edge.
    struct Case {
        const char* what;
        Engine::Rect safe;
        Vector2 add, sub;
        Vector2 anchorMin, anchorMax;
    } cases[] = {
        {"full area", {0, 0, 1080, 2160}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
        {"bottom bar with margin", {0, 108, 1080, 2052}, {0, 20}, {0, 0}, {0, (108 + 30) / 2160.0f}, {1, 1}},
        {"top notch with margin",
         {0, 0, 1080, 2052},
         {0, 0},
         {10, 40},
         {0, 0},
         {1 - 15 / 1080.0f, (2052 - 60) / 2160.0f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the bottom bar, 20 units at scale 1.5 are 30 pixels, so the lower anchor is 138 /
        // 2160 = 0.0639 and the lower offset is -0.0639 * 1440 = -92 units.
        auto p = GUIForm::ComputeSafePanel(c.safe, {1080, 2160}, 1.5f, {720, 1440}, c.add, c.sub);
        EXPECT_NEAR(p.anchorMin.x, c.anchorMin.x, 1e-5);
        EXPECT_NEAR(p.anchorMin.y, c.anchorMin.y, 1e-5);
        EXPECT_NEAR(p.anchorMax.x, c.anchorMax.x, 1e-5);
        EXPECT_NEAR(p.anchorMax.y, c.anchorMax.y, 1e-5);
        // The offsets take a child of the form back to the screen's edges.
        EXPECT_NEAR(p.offsetMin.y, -1440 * c.anchorMin.y, 1e-3);
        EXPECT_NEAR(p.offsetMax.y, (1 - c.anchorMax.y) * 1440, 1e-3);
        EXPECT_NEAR(p.offsetMax.x, (1 - c.anchorMax.x) * 720, 1e-3);
    }
    // A design-aspect picture stretched over a wider screen is scaled up to its width; over a
    // narrower one, to its height.
    EXPECT_FLOAT_EQ(GUIForm::BackgroundScale({1440, 720}, 2.0f, 0.5f), 4.0f);
    // Fitted to the width of 720 the picture is 1440 high, and 1600 / 1440 = 1.11 fills the
    // height.
    EXPECT_FLOAT_EQ(GUIForm::BackgroundScale({720, 1600}, 0.45f, 0.5f), 0.5f * 1600 / 720);
    EXPECT_FLOAT_EQ(GUIForm::BackgroundScale({720, 1440}, 0.5f, 0.5f), 1.0f);
}

class FormBase : public TestSupport::FormHarness {
protected:
    // The confirm callback keeps the pointer, so the counter must outlive the dialog. The callback
    // also checks that the user data comes back unchanged.
    DialogParams Prompt(int* confirmed) {
        DialogParams p;
        p.Mode = 2;
        p.Title = "Prompt";
        p.Message = "Do you want to return to the main page?";
        p.PauseGame = true;
        p.ConfirmText = "Yes";
        p.UserData = "home";
        p.OnClickConfirm = [confirmed](const Framework::UserData& d) {
            ++*confirmed;
            EXPECT_EQ(*d.Get<std::string>(), "home");
        };
        return p;
    }
    std::string TextOf(const char* name) {
        auto* go = app->scene().Find(name);
        auto* t = go ? go->GetComponentInChildren<Engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST_F(FormBase, DialogShowsItsModeAndTextsPausesAndConfirms) {
    int confirmed = 0;
    UIExtension::OpenDialog(ui(), Prompt(&confirmed));
    Step();
    ASSERT_TRUE(IsOpen(UIFormId::DialogForm));
    EXPECT_EQ(app->scene().Find("Mode1"), nullptr);
    EXPECT_NE(app->scene().Find("Mode2"), nullptr);
    EXPECT_EQ(TextOf("Title"), "Prompt");
    EXPECT_EQ(TextOf("ConfirmButton"), "Yes");
    // An empty caption shows the localised default; without a dictionary, the English word.
    EXPECT_EQ(TextOf("CancelButton"), "Cancel");
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);

    ASSERT_TRUE(TapNode("ConfirmButton"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(IsOpen(UIFormId::DialogForm));
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
}

TEST_F(FormBase, EmptyCaptionsTakeTheLocalisedDefault) {
    GameEntry::Localization()->AddRawString("Dialog.ConfirmButton", "D'accord");
    DialogParams p;
    p.Mode = 1;
    UIExtension::OpenDialog(ui(), p);
    Step();
    EXPECT_EQ(TextOf("ConfirmButton"), "D'accord");
}

TEST_F(FormBase, NativeDialogRunsTheConfirmActionAtOnce) {
    int confirmed = 0;
    UIExtension::SetNativeDialogQuery([] { return true; });
    UIExtension::OpenDialog(ui(), Prompt(&confirmed));
    // Cleared before the checks so that it does not stay set for later tests. The confirm action
    // has to run inside OpenDialog, as no frame is stepped before the count is read.
    UIExtension::SetNativeDialogQuery(nullptr);
    EXPECT_EQ(confirmed, 1);
    Step();
    EXPECT_FALSE(IsOpen(UIFormId::DialogForm));
}

TEST_F(FormBase, DialogWithoutParamsLogsAndCloses) {
    Open(UIFormId::DialogForm, 42);
    Step(2);
    EXPECT_FALSE(IsOpen(UIFormId::DialogForm));
    EXPECT_TRUE(log.ContainsError("DialogForm"));
}

TEST_F(FormBase, FadeToAlphaStepsOnUnscaledTimeAndZeroDurationSetsAtOnce) {
    auto* go = app->scene().CreateGameObject("Fader");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(1);
    GameEntry::Base()->SetGameSpeed(0);
    auto* runner = go->AddComponent<Runner>();
    runner->StartCoroutine(UIExtension::FadeToAlpha(group, 0, 0));
    // No frame is stepped before this check, so a zero duration has to set the alpha inside
    // StartCoroutine.
    EXPECT_EQ(group->alpha(), 0.0f);
    runner->StartCoroutine(UIExtension::FadeToAlpha(group, 1, 0.5f));
    StepSeconds(0.25);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    // Together with the 0.25 s above this makes 0.55 s, past the 0.5 s fade, so the alpha must be
    // exactly 1 and not just near it.
    StepSeconds(0.3);
    EXPECT_EQ(group->alpha(), 1.0f);
}

} // namespace
