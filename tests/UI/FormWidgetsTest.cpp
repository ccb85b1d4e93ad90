/*
 * Tests the small UI parts on their own: the button's click and state, the overlay that passes
 * presses on, and the appear animation. The fixture builds bare nodes under the UI root instead of
 * opening a form, so each test sets up the layout it needs, steps once for it to take effect, and
 * then taps or lets time pass.
 */
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "GameMain/Scripts/UI/RunTime/ClickThrough.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/UIAnimation.h"
#include "UI/FormFixture.h"

using namespace RunTime;

namespace {

class Widgets : public TestSupport::FormHarness {
protected:
    Engine::RectTransform* Node(const char* name, Engine::Vector2 pos, Engine::Vector2 size) {
        auto* r =
            Engine::RectTransform::Create(app->scene(), name, app->scene().Find("UI Root")->transform());
        r->SetAnchoredPosition(pos);
        r->SetSizeDelta(size);
        r->gameObject()->AddComponent<Engine::Image>();
        return r;
    }
    CusButton* Button(const char* name, Engine::Vector2 pos = {0, 0}) {
        auto* b = Node(name, pos, {200, 100})->gameObject()->AddComponent<CusButton>();
        // A scale effect with 0.9 for a held button lets a test read from the scale whether the
        // press was released: 1 means it was.
        b->btnEffectType = BtnEffectType::Scale;
        b->scaleData.pointerDownValue = {0.9f, 0.9f, 1};
        return b;
    }
};

TEST_F(Widgets, ClickReachesListenersInEveryStateWithTheUserDataOrTheButton) {
    auto* b = Button("Buy");
    std::vector<Framework::UserData> got;
    b->onClick.AddListener([&](Framework::UserData d) { got.push_back(d); });
    Step();
    ASSERT_TRUE(TapNode("Buy"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Get<CusButton>(), b); // no user data: the button itself
    b->SetUserData(std::string("skin 3"));
    // A disabled button still tells its listeners about a click, so a listener that must not act
    // then has to look at the state itself.
    b->SetState(BtnState::NoInteraction);
    b->SetState(BtnState::Clicking); // not a state code may set
    EXPECT_EQ(b->State(), BtnState::NoInteraction);
    ASSERT_TRUE(TapNode("Buy"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(*got[1].Get<std::string>(), "skin 3");
    EXPECT_EQ(b->State(), BtnState::NoInteraction);  // pointer events leave it
    EXPECT_EQ(b->transform()->localScale().x, 1.0f); // released
}

TEST_F(Widgets, ClickThroughPressesReleasesAndClicksTheButtonBelow) {
    auto* b = Button("Below", {0, 0});
    int clicks = 0;
    b->onClick.AddListener([&](Framework::UserData) { ++clicks; });
    // Made after the button and as large as the phone screen, so it lies on top; its centre, where
    // the tap goes, is also the button's.
    auto* overlay = Node("Overlay", {0, 0}, {720, 1440});
    overlay->gameObject()->AddComponent<ClickThrough>();
    Step();
    ASSERT_TRUE(TapNode("Overlay"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->State(), BtnState::Interactive);
    EXPECT_EQ(b->transform()->localScale().x, 1.0f);
}

TEST_F(Widgets, AppearAnimationWaitsItsDelayOnRealTime) {
    auto* r = Node("Panel", {0, 0}, {100, 100});
    // Hidden while the animation is added and filled in, so that it starts with these values when
    // the node is shown.
    r->gameObject()->SetActive(false);
    auto* a = r->gameObject()->AddComponent<UIAnimation>();
    a->uIAnimationType = UIAnimationType::Fade;
    a->delayTime = 0.5f;
    a->duration = 0;
    a->uIFadeData = {0.0f, 1.0f};
    // With the time scale at 0 a delay on the game clock would never end.
    Engine::Time::SetTimeScale(0);
    r->gameObject()->SetActive(true);
    // The test adds no CanvasGroup itself; the animation has to bring it.
    auto* group = r->gameObject()->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // At 0.4 s the 0.5 s delay still holds alpha at its start of 0. At 0.4 + 0.2 = 0.6 s it is
    // over, and a duration of 0 jumps straight to 1.
    StepSeconds(0.4);
    EXPECT_EQ(group->alpha(), 0.0f);
    StepSeconds(0.2);
    EXPECT_EQ(group->alpha(), 1.0f);
    // The time scale is global, so it is set back for the tests that follow.
    Engine::Time::SetTimeScale(1);
}

} // namespace
