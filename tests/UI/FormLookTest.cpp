// Draws every form of a level on a phone screen and on a wide window with a notch, so a change
// that breaks a template's drawing shows here. With QB_FORM_SHOTS set to a folder, the pictures
// are kept there for a look.
#include "Engine/UI/Screen.h"
#include "GameMain/Scripts/Component/TextEffectComponent.h"
#include "GameMain/Scripts/FsmState/GameMode/LimitedTimeGameState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/UI/DialogParams.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/SuccessForm.h"
#include "UI/FormFixture.h"
#include <cstdlib>
#include <filesystem>

using namespace RunTime;

namespace {

// An empty mode: the fail form is handed one to run with, and here just its drawing matters.
class FakeLook : public GameModeBase {
public:
    void InstantiatePlayer(const Framework::UserData&) override {}
    void RevivePlayer(const Framework::UserData&) override {}
    void GameSuccess(const Framework::UserData&) override {}
    void GameFailure(const Framework::UserData&) override {}

protected:
    void InitFsm(const Framework::UserData&) override {}
};

struct Screen {
    const char* name;
    int width, height;
    const char* safeArea;
};
// The wide window's safe area starts at 80 and is 1440 wide, so it ends at 1520 and leaves 80
// pixels free on both sides of the 1600.
const Screen kScreens[] = {{"phone", 720, 1440, ""}, {"wide", 1600, 900, "80,0,1440,900"}};

class FormLook : public TestSupport::FormHarness {
protected:
    // Checks that a picture can be taken and written, not what is in it. The name joins form and
    // screen, as in GameForm_wide.png, so each form name passed in has to be unique or a later
    // picture replaces an earlier one.
    void Shot(const Screen& s, const std::string& form) {
        std::filesystem::path dir =
            std::getenv("QB_FORM_SHOTS") ? std::getenv("QB_FORM_SHOTS") : dataDir.string();
        std::filesystem::create_directories(dir);
        auto path = dir / (form + "_" + s.name + ".png");
        EXPECT_TRUE(Screenshot(path.string())) << path;
    }
    // The app is booted again for each screen, so whatever a picture needs, game data included,
    // has to be set inside the callback, which runs after the boot. It also has to step far enough
    // for the form to be up when the picture is taken.
    template <class F> void EachScreen(const std::string& form, F open) {
        for (auto& s : kScreens) {
            SCOPED_TRACE(s.name);
            BootAt(s.width, s.height, s.safeArea);
            open();
            Shot(s, form);
        }
    }
};

TEST_F(FormLook, DialogAndCoveringForms) {
    EachScreen("DialogForm", [&] {
        DialogParams p;
        p.Mode = 2;
        p.Title = "Prompt";
        p.Message = "Do you want to return to the main page?";
        p.ConfirmText = "Yes";
        p.CancelText = "No";
        UIExtension::OpenDialog(ui(), p);
        Step(2);
        EXPECT_TRUE(IsOpen(UIFormId::DialogForm));
    });
    EachScreen("LoadingForm", [&] {
        Open(UIFormId::LoadingForm);
        Step(80);
        EXPECT_TRUE(IsOpen(UIFormId::LoadingForm));
    });
    EachScreen("LeadForm", [&] {
        LeadForm::LeadData d;
        d.maskPos = {120, -200, 0};
        d.fingerPos = {105, -264, 0};
        d.maskRect = {220, 220};
        d.textContent = "Tap here to walk";
        Open(UIFormId::LeadForm, d);
        Step(3);
        EXPECT_TRUE(IsOpen(UIFormId::LeadForm));
    });
    // The lambda takes id by an explicit copy because a C++17 lambda cannot capture a structured
    // binding as it is.
    for (auto [id, name] :
         {std::pair{UIFormId::LimitedTimeForm, "LimitedTimeForm"},
          std::pair{UIFormId::ShieldTipsForm, "ShieldTipsForm"},
          std::pair{UIFormId::InsufficientDiamondsTipsForm, "InsufficientDiamondsTipsForm"}})
        EachScreen(name, [&, id = id] {
            Open(id);
            Step(30);
            EXPECT_TRUE(IsOpen(id));
        });
}

TEST_F(FormLook, LevelFormsAndBanners) {
    EachScreen("GameForm", [&] {
        GameData::persistentData().SetLevel(2);
        GameData::transientData().EnemySet = {-1, -2, -3, -4};
        // This state ends with the callback, but the picture is taken after it. The form that
        // holds its address is therefore closed first, and the picture shows the HUD opened again
        // without a state.
        LimitedTimeGameState timed;
        timed.elapsedTime = 42;
        Open(UIFormId::GameForm, static_cast<GameState*>(&timed));
        Step(3);
        EXPECT_TRUE(IsOpen(UIFormId::GameForm));
        UIExtension::CloseUIForm(ui(), UIExtension::GetUIForm(ui(), UIFormId::GameForm));
        Open(UIFormId::GameForm);
        Step(2);
        // Both effects are started over the open HUD, so one picture covers the form and the
        // messages.
        GameEntry::TextEffectComponent()->ShowText("+12");
        GameEntry::TextEffectComponent()->ClearAllEnemy(nullptr);
        Step(30);
    });
    EachScreen("SuccessForm", [&] {
        GameData::persistentData().SetKey(1);
        GameData::transientData().GemCount = 24;
        Open(UIFormId::SuccessForm);
        Step(40);
        EXPECT_TRUE(IsOpen(UIFormId::SuccessForm));
    });
    EachScreen("SuccessFormCounting", [&] {
        GameData::transientData().GemCount = 40;
        Open(UIFormId::SuccessForm);
        Step(2);
        // The form is used without a null check, so the two steps above have to be enough to open
        // it. Declining starts the payment, and 20 steps later the picture catches it under way.
        UIExtension::GetUIForm(ui(), UIFormId::SuccessForm)->GetComponent<SuccessForm>()->Onclick_NeedNot();
        Step(20);
    });
    EachScreen("FailForm", [&] {
        // Static because the form keeps the address after the callback has returned and the
        // picture is still to be taken.
        static FakeLook mode;
        Open(UIFormId::FailForm, static_cast<GameModeBase*>(&mode));
        Step(150);
        EXPECT_TRUE(IsOpen(UIFormId::FailForm));
    });
    EachScreen("DefeatBanner", [&] {
        // The banner comes from the text effect component and needs no form opened first.
        GameEntry::TextEffectComponent()->Defeat(nullptr);
        Step(30);
    });
}

} // namespace
