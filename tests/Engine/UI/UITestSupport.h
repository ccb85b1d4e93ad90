/*
 * Gives UI tests a running application and a log of the events their nodes receive. The fixture
 * brings up the engine, the UI and the root canvas before each test, and its builders hang nodes
 * under that canvas. The two recorder components append to a list owned by the test, so several of
 * them can share one list and show the order of events across objects.
 */
#pragma once
// A headless 360 × 720 application with the UI installed and one root canvas (scale 0.5, so the
// canvas is 720 × 1440 UI units), plus helpers to build nodes and a recorder of pointer events.
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/Tween.h"
#include "Engine/UI/UI.h"
#include "support/EngineFixture.h"
#include <string>
#include <vector>

namespace UITest {

class UIFixture : public TestSupport::EngineFixture {
protected:
    UIFixture() : EngineFixture(true) {}
    // The order matters: the base creates the application that Install is given, and the canvas is
    // built once the UI is in.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::UI::Install(*app);
        canvas = NewCanvas("Canvas", 0);
    }
    // Undoes the set-up in reverse. The safe area is static state, so without the reset a test
    // that changed it would pass its notch on to the next one.
    void TearDown() override {
        Engine::Screen::ResetSafeArea();
        Engine::UI::Uninstall();
        EngineFixture::TearDown();
    }

    // Without a parent this makes a root canvas. A nested one overrides sorting so that its own
    // order counts, and is stretched last, to fill its parent.
    Engine::Canvas* NewCanvas(const std::string& name, int order, Engine::Transform* parent = nullptr) {
        auto* rt = Engine::RectTransform::Create(scene(), name, parent);
        auto* c = rt->gameObject()->AddComponent<Engine::Canvas>();
        c->SetSortingOrder(order);
        if (parent) c->SetOverrideSorting(true);
        c->FitToScreen();
        if (parent) rt->Stretch();
        return c;
    }
    // A node under parent (the canvas by default), placed by anchors at a centre point in UI units
    // with a size.
    Engine::RectTransform* Node(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size,
                                Engine::Transform* parent = nullptr) {
        auto* rt = Engine::RectTransform::Create(scene(), name, parent ? parent : canvas->transform());
        // Both anchors sit on the parent's lower left corner, so centre is measured from there and
        // a parent's resize does not change the size. In a 260 x 260 parent, {130, 130} is the
        // middle.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    Engine::Image* Box(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size,
                       Engine::Transform* parent = nullptr) {
        return Node(name, centre, size, parent)->gameObject()->AddComponent<Engine::Image>();
    }
    // UI units of the root canvas to screen pixels.
    static Engine::Vector2 Px(Engine::Vector2 ui) { return ui * 0.5f; }

    // Set in SetUp and never deleted here; Node falls back to it when no parent is given.
    Engine::Canvas* canvas = nullptr;
};

// Logs "<object>:<event>" for every pointer event it receives.
class Recorder : public Engine::Behaviour,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler {
public:
    // The list is only pointed at, so it must outlive the component.
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}
    void OnPointerEnter(Engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(Engine::PointerEventData& e) override {
        Add("click");
        lastPointerId = e.pointerId;
    }
    // Changes on a click alone and is 0 before the first, so check the log before relying on it.
    int lastPointerId = 0;

private:
    // Entries carry the object's name, so nodes that share a log need different names.
    void Add(const char* what) { _log->push_back(name() + ":" + what); }
    std::vector<std::string>* _log;
};

class DragRecorder : public Engine::Behaviour,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnBeginDrag(Engine::PointerEventData&) override { _log->push_back(name() + ":begin"); }
    void OnDrag(Engine::PointerEventData& e) override {
        _log->push_back(name() + ":drag");
        // Keeps the position of the latest drag; begin and end leave it as it is.
        last = e.position;
    }
    void OnEndDrag(Engine::PointerEventData&) override { _log->push_back(name() + ":end"); }
    Engine::Vector2 last;

private:
    std::vector<std::string>* _log;
};

} // namespace UITest
