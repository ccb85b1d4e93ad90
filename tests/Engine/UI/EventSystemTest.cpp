/*
 * Exercises pointer handling in the UI: what a point hits, how enter, down, up, click and drag
 * events travel, and how Button and Slider react. Tests place boxes in UI units, a child being
 * measured from its parent's low corner, and Px turns a UI point into screen pixels, here two
 * units to a pixel. Pointer calls go straight to the event system without a frame passing, except
 * in the button test, which also injects input and needs Step. Recorders share one list of
 * "object:event" strings whose exact order is compared.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"
#include <stdexcept>

using namespace Engine;
using UITest::DragRecorder;
using UITest::Recorder;
using UITest::UIFixture;

namespace {
class EventSystemTest : public UIFixture {
protected:
    EventSystem& es() { return *UI::eventSystem(); }
    std::vector<std::string> HitNames(Vector2 ui) {
        std::vector<std::string> out;
        for (auto& r : EventSystem::RaycastAll(Px(ui)))
            out.push_back(r.gameObject->name());
        return out;
    }
    void Tap(Vector2 ui) {
        es().PointerDown(0, Px(ui));
        es().PointerUp(0, Px(ui));
    }
    std::vector<std::string> events;
};

using Names = std::vector<std::string>;

struct Thrower : Behaviour, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};
} // namespace

TEST_F(EventSystemTest, HitOrderIsCanvasOrderThenLaterSiblingsThenDepth) {
    Box("Back", {360, 720}, {720, 1440});
    auto* a = Box("A", {360, 720}, {200, 200});
    Box("AChild", {100, 100}, {50, 50}, a->transform()); // centre of A
    Box("B", {380, 720}, {200, 200});
    Canvas* top = NewCanvas("Top", 10);
    Box("Front", {360, 720}, {100, 100}, top->transform());
    // Front wins by its canvas's sorting order of 10. B beats AChild although AChild is nested
    // deeper, because a later sibling covers the whole subtree of an earlier one; a child then
    // covers its own parent.
    EXPECT_EQ(HitNames({360, 720}), (Names{"Front", "B", "AChild", "A", "Back"}));

    // A nested canvas sorting on its own goes above a lower root canvas.
    Canvas* overlay = NewCanvas("Overlay", 20, a->transform());
    Box("Pop", {100, 100}, {10, 10}, overlay->transform()); // the middle of A
    EXPECT_EQ(HitNames({360, 720}).front(), "Pop");

    // Left out: raycastTarget off, a group that lets pointers through, inactive nodes, a
    // disabled canvas with all below it.
    a->SetRaycastTarget(false);
    top->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    scene().Find("Canvas/B")->SetActive(false);
    // Turning off raycastTarget on A removes A alone: AChild below it is still hit, whereas the
    // canvas disabled next takes Pop with it.
    EXPECT_EQ(HitNames({360, 720}), (Names{"Pop", "AChild", "Back"}));
    overlay->SetEnabled(false);
    EXPECT_EQ(HitNames({360, 720}), (Names{"AChild", "Back"}));
    EXPECT_EQ(HitNames({700, 100}), (Names{"Back"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndClickNeedsDownAndUpOnIt) {
    auto* panel = Box("Panel", {360, 720}, {400, 400});
    panel->gameObject()->AddComponent<Recorder>(&events);
    // The panel's low corner is at (160, 520), so local (200, 200) puts the button's centre at
    // (360, 720).
    auto* button = Box("Button", {200, 200}, {100, 100}, panel->transform());
    button->gameObject()->AddComponent<Recorder>(&events);
    Box("Icon", {50, 50}, {40, 40}, button->transform()); // no handler: bubbles to Button
    auto* other = Box("Other", {50, 50}, {60, 60}, panel->transform());
    other->gameObject()->AddComponent<Recorder>(&events);

    Tap({360, 720}); // the icon, in the middle of the button
    // Enter runs from the innermost handler outwards, and so does exit. The exits come without a
    // move because lifting the pointer ends its hover as well.
    EXPECT_EQ(events, (Names{"Button:enter", "Panel:enter", "Button:down", "Button:up", "Button:click",
                             "Button:exit", "Panel:exit"}));
    events.clear();

    // Down on the button, up on another handler: ups go to the pressed one, no click anywhere.
    es().PointerDown(0, Px({360, 720}));
    // (210, 570) is the centre of Other. Panel encloses both boxes, so it is neither left nor
    // entered again on the way.
    es().PointerUp(0, Px({210, 570}));
    EXPECT_EQ(events, (Names{"Button:enter", "Panel:enter", "Button:down", "Button:exit", "Other:enter",
                             "Button:up", "Other:exit", "Panel:exit"}));
    events.clear();

    // Down and up both outside every handler: nothing at all.
    Tap({20, 20});
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, HoverMovesBetweenChildrenWithoutLeavingTheParent) {
    auto* panel = Box("Panel", {360, 720}, {400, 400});
    panel->gameObject()->AddComponent<Recorder>(&events);
    Box("L", {100, 200}, {100, 100}, panel->transform())->gameObject()->AddComponent<Recorder>(&events);
    Box("R", {300, 200}, {100, 100}, panel->transform())->gameObject()->AddComponent<Recorder>(&events);
    es().PointerMove(0, Px({260, 720}));
    es().PointerMove(0, Px({460, 720}));
    es().PointerMove(0, Px({10, 10}));
    // L is centred at (260, 720) and R at (460, 720). Moving between them sends Panel nothing,
    // since it is an ancestor of both; its exit comes with the move to (10, 10).
    EXPECT_EQ(events, (Names{"L:enter", "Panel:enter", "L:exit", "R:enter", "R:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsThePressOfAnotherObject) {
    auto* area = Box("Area", {360, 720}, {600, 600});
    auto* drag = area->gameObject()->AddComponent<DragRecorder>(&events);
    Box("Knob", {300, 300}, {100, 100}, area->transform())->gameObject()->AddComponent<Recorder>(&events);
    es().PointerDown(0, Px({360, 720}));
    es().PointerMove(0, Px({370, 720})); // 5 px: still a tap
    EXPECT_EQ(events, (Names{"Knob:enter", "Knob:down"}));
    // Knob does not take drags, so the drag goes to Area above it. Knob gets its up at once, and
    // no click follows at the release.
    es().PointerMove(0, Px({400, 720})); // 20 px from the press
    es().PointerMove(0, Px({440, 720}));
    es().PointerUp(0, Px({440, 720}));
    EXPECT_EQ(events, (Names{"Knob:enter", "Knob:down", "Area:begin", "Knob:up", "Area:drag", "Knob:exit",
                             "Area:drag", "Area:end"}));
    EXPECT_TRUE(Vector2::Distance(drag->last, Px({440, 720})) < 1e-3f);
}

TEST_F(EventSystemTest, ExecuteSendsToTheExactNodeOnly) {
    auto* button = Box("Button", {360, 720}, {100, 100});
    auto* rec = button->gameObject()->AddComponent<Recorder>(&events);
    auto* icon = Box("Icon", {50, 50}, {40, 40}, button->transform());
    EXPECT_FALSE(ExecuteEvents::Execute(icon->gameObject(), PointerEventType::Click));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ExecuteEvents::Execute(button->gameObject(), PointerEventType::Click));
    EXPECT_EQ(events, (Names{"Button:click"}));
    // No pointer stands behind a click sent from code, so the id is -1, unlike the 0 that the taps
    // here use.
    EXPECT_EQ(rec->lastPointerId, -1);
    // A disabled handler takes nothing; a throwing one is logged and the others still run.
    rec->SetEnabled(false);
    EXPECT_FALSE(ExecuteEvents::Execute(button->gameObject(), PointerEventType::Click));
    rec->SetEnabled(true);
    button->gameObject()->AddComponent<Thrower>();
    // Added after the thrower, so two clicks in the list show that the exception did not end the
    // round.
    button->gameObject()->AddComponent<Recorder>(&events);
    events.clear();
    EXPECT_TRUE(ExecuteEvents::Execute(button->gameObject(), PointerEventType::Click));
    EXPECT_EQ(events, (Names{"Button:click", "Button:click"}));
    EXPECT_TRUE(log.ContainsError("handler broke"));
}

TEST_F(EventSystemTest, ButtonsClickFromInjectedInputUnlessGroupsSwitchThemOff) {
    auto* image = Box("Play", {360, 720}, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::InjectPointerDown(Px({360, 720}));
    Step();
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    // The state is already Pressed; the tint is checked after one more frame.
    Step();
    EXPECT_NEAR(image->stateTint().r, 0.78f, 1e-6f);
    Input::InjectPointerUp(Px({360, 720}));
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);

    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({360, 720});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    group->SetInteractable(true);
    // The group is on again here, so the button's own flag is what blocks the tap; either one
    // being off is enough.
    button->SetInteractable(false);
    Tap({360, 720});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    Tap({360, 720});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, SliderFollowsCodeAndDrag) {
    auto* back = Box("Slider", {360, 720}, {400, 40});
    auto* slider = back->gameObject()->AddComponent<Slider>();
    auto* fill = RectTransform::Create(scene(), "Fill", back->transform());
    fill->gameObject()->AddComponent<Image>();
    // With no extra size the fill is exactly the area between its anchors, so moving anchorMax
    // sets its width.
    fill->SetSizeDelta({0, 0});
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(0.25f);
    slider->SetValue(0.25f); // unchanged: no call
    slider->SetValue(3.0f);  // clamped
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    slider->SetValue(0.25f);
    EXPECT_TRUE(Vector2::Distance(fill->anchorMax(), {0.25f, 1}) < 1e-6f);
    EXPECT_NEAR(fill->screenRect().width, 50.0f, 1e-3f); // a quarter of 200 px

    // The slider is 400 wide around 360, so its left edge is at 160, and 300 further on gives 300
    // / 400 = 0.75.
    es().PointerDown(0, Px({160 + 300, 720})); // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    es().PointerMove(0, Px({160 + 100, 720}));
    // x 100 lies left of the edge at 160. The pressed slider keeps following the pointer outside
    // its box and clamps to 0.
    es().PointerMove(0, Px({100, 720})); // past the end
    es().PointerUp(0, Px({100, 720}));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    auto* filled = fill->GetComponent<Image>();
    filled->SetType(Image::Type::Filled);
    filled->SetFillMethod(Image::FillMethod::Horizontal);
    // The range is now 0 to 10, so 5 fills half; with a Filled image that share goes to
    // fillAmount.
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(filled->fillAmount(), 0.5f);
}
