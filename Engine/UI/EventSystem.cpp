/*
 * Turns pointer presses, moves and releases into handler calls on scene objects. A raycast over
 * the UI draw list finds the object under the pointer, and the lookup then climbs its parents to
 * the nearest one that handles the event. A press stores its press and drag targets in that
 * pointer's PointerEventData, and later moves and the release act on these stored targets. Data
 * and down state are kept per pointer id, so several fingers can be tracked at once. Targets are
 * held weakly and fetched again before use, because handlers may destroy objects.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIDrawList.h"
#include <algorithm>

namespace Engine {

EventSystem* EventSystem::_current = nullptr;

namespace {

// Gives the text for the label passed to Scene::Guard around a handler call.
const char* MethodName(PointerEventType t) {
    switch (t) {
    case PointerEventType::Enter:
        return "OnPointerEnter";
    case PointerEventType::Exit:
        return "OnPointerExit";
    case PointerEventType::Down:
        return "OnPointerDown";
    case PointerEventType::Up:
        return "OnPointerUp";
    case PointerEventType::Click:
        return "OnPointerClick";
    case PointerEventType::InitializePotentialDrag:
        return "OnInitializePotentialDrag";
    case PointerEventType::BeginDrag:
        return "OnBeginDrag";
    case PointerEventType::Drag:
        return "OnDrag";
    case PointerEventType::EndDrag:
        return "OnEndDrag";
    }
    return "?";
}

// Calls the handler of type t on c when c has one; false when it has none.
bool Dispatch(Component* c, PointerEventData& d, PointerEventType t, bool call) {
    switch (t) {
// Each case tests for the interface by dynamic_cast. With call false it only reports whether the
// handler exists.
#define QB_UI_CASE(Enum, Iface, Method)                                                                      \
    case PointerEventType::Enum:                                                                             \
        if (auto* h = dynamic_cast<Iface*>(c)) {                                                             \
            if (call) h->Method(d);                                                                          \
            return true;                                                                                     \
        }                                                                                                    \
        return false;
        QB_UI_CASE(Enter, IPointerEnterHandler, OnPointerEnter)
        QB_UI_CASE(Exit, IPointerExitHandler, OnPointerExit)
        QB_UI_CASE(Down, IPointerDownHandler, OnPointerDown)
        QB_UI_CASE(Up, IPointerUpHandler, OnPointerUp)
        QB_UI_CASE(Click, IPointerClickHandler, OnPointerClick)
        QB_UI_CASE(InitializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag)
        QB_UI_CASE(BeginDrag, IBeginDragHandler, OnBeginDrag)
        QB_UI_CASE(Drag, IDragHandler, OnDrag)
        QB_UI_CASE(EndDrag, IEndDragHandler, OnEndDrag)
#undef QB_UI_CASE
    }
    return false;
}

// A Behaviour must itself be enabled; other components only need an active object.
bool Receives(const Component* c) {
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

std::vector<Component*> Handlers(const GameObject* go, PointerEventType t) {
    std::vector<Component*> out;
    if (!go || !go->activeInHierarchy()) return out;
    // Only fills the parameter: with call false no handler sees it.
    PointerEventData dummy;
    for (auto& c : go->components())
        if (Receives(c.get()) && Dispatch(c.get(), dummy, t, false)) out.push_back(c.get());
    return out;
}

// Counts the ancestors, so an object without a parent has depth 0.
int Depth(const GameObject* g) {
    int n = 0;
    for (Transform* t = g->transform()->parent(); t; t = t->parent())
        ++n;
    return n;
}

// Finds the nearest shared ancestor, where an object counts as its own: for a parent and its child
// it is the parent. Null when the two are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = a->transform(); x; x = x->parent())
        for (Transform* y = b->transform(); y; y = y->parent())
            if (x == y) return x->gameObject();
    return nullptr;
}

} // namespace

bool ExecuteEvents::CanHandle(const GameObject* go, PointerEventType type) {
    return !Handlers(go, type).empty();
}

// Returns whether the target had handlers at the start, even if an earlier one removed or disabled
// the rest before their turn.
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, PointerEventType type) {
    // Taken first: a handler may add or remove components.
    auto handlers = Handlers(target, type);
    // Weak references, checked again before each call, because one handler may destroy or disable
    // the next component.
    std::vector<WeakRef<Component>> live(handlers.begin(), handlers.end());
    for (auto& ref : live) {
        Component* c = ref.Get();
        if (!c || !Receives(c)) continue;
        Scene::Guard(std::string(MethodName(type)) + " on " + target->name(),
                     [&] { Dispatch(c, data, type, true); });
    }
    return !handlers.empty();
}

// Builds an event without a real pointer, as one eligible click at the centre of the target's
// rectangle. The id -1 keeps it apart from tracked pointers.
bool ExecuteEvents::Execute(GameObject* target, PointerEventType type) {
    if (!target) return false;
    PointerEventData d;
    d.pointerId = -1;
    if (auto* rt = RectTransform::Of(target)) d.position = rt->screenRect().center();
    d.pressPosition = d.position;
    d.clickTime = Time::unscaledTime();
    d.clickCount = 1;
    d.eligibleForClick = true;
    return Execute(target, d, type);
}

// Starts at root itself and climbs, so the nearest handler wins.
GameObject* ExecuteEvents::GetEventHandler(GameObject* root, PointerEventType type) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandle(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

// Only the object found gets the event; handlers further up are not called. The object is returned
// so that the caller can remember it.
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data, PointerEventType type) {
    GameObject* h = GetEventHandler(root, type);
    if (h) Execute(h, data, type);
    return h;
}

// The system created last becomes the current one.
EventSystem::EventSystem() {
    _current = this;
}

EventSystem::~EventSystem() {
    // An older system that goes away must not clear a newer one.
    if (_current == this) _current = nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> out;
    auto items = CollectUIDrawList();
    // Walks the draw list backwards, so what is drawn last, on top, comes first in the result.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget()) continue;
        if (!it->graphic->Raycast(screenPosition)) continue;
        RaycastResult r;
        r.gameObject = it->graphic->gameObject();
        r.graphic = it->graphic;
        r.screenPosition = screenPosition;
        r.sortingOrder = it->sortingOrder;
        r.index = static_cast<int>(out.size());
        out.push_back(r);
    }
    return out;
}

PointerEventData& EventSystem::Data(int pointerId) {
    auto& d = _pointers[pointerId];
    d.pointerId = pointerId;
    return d;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

// An id of -1 asks about any pointer, other ids only about that one. A target destroyed since the
// last event no longer counts.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& [id, d] : _pointers)
        if ((pointerId == -1 || id == pointerId) && d.pointerEnter) return true;
    return false;
}

void EventSystem::Raycast(PointerEventData& d) {
    auto hits = RaycastAll(d.position);
    // Only the top hit is kept. A miss leaves an empty result, which still gets the position
    // below.
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.pointerCurrentRaycast.screenPosition = d.position;
}

// Sends Exit and Enter only for the part of the hierarchy that changed. Moving from child A to
// child B of one panel exits A and enters B; the panel, their common root, hears nothing.
// Ancestors of the target count as hovered too.
void EventSystem::Hover(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.Get();
    // A hovered object that was destroyed also reads as null here, so its surviving ancestors get
    // their Exit and the new chain is entered from scratch.
    if (!target || !old) {
        // Leaving everything (or entering from nothing): exit all that is hovered.
        // Deepest first, as a move out of a chain would send them.
        std::vector<std::pair<int, GameObject*>> hovered;
        for (auto& w : d.hovered)
            if (GameObject* g = w.Get()) hovered.push_back({Depth(g), g});
        d.hovered.clear();
        std::stable_sort(hovered.begin(), hovered.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [depth, g] : hovered)
            ExecuteEvents::Execute(g, d, PointerEventType::Exit);
        d.pointerEnter = nullptr;
        if (!target) return;
        old = nullptr;
    }
    if (old == target) return;
    GameObject* common = CommonRoot(old, target);
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent()) {
        GameObject* g = t->gameObject();
        // Drops dead references along with the object being left.
        std::erase_if(d.hovered, [&](const WeakRef<GameObject>& w) { return !w || w.Get() == g; });
        ExecuteEvents::Execute(g, d, PointerEventType::Exit);
    }
    d.pointerEnter = target;
    std::vector<GameObject*> chain;
    // The chain is gathered before any Enter call, so a handler that changes parents cannot
    // disturb the walk. Enter runs from the target upwards.
    for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent())
        chain.push_back(t->gameObject());
    for (GameObject* g : chain) {
        d.hovered.push_back(g);
        ExecuteEvents::Execute(g, d, PointerEventType::Enter);
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 position, PointerButton button) {
    // A second press without a release ends the first one properly, so its target still gets Up.
    // Hover is kept because the pointer is still there.
    if (_down[pointerId]) PointerUp(pointerId, position, true);
    _down[pointerId] = true;
    PointerEventData& d = Data(pointerId);
    d.button = button;
    // The hover handlers see this travel; it is zeroed before the press handlers run.
    d.delta = position - d.position;
    d.position = position;
    d.used = false;
    Raycast(d);
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    Hover(d, hit);
    d.eligibleForClick = true;
    d.dragging = false;
    d.delta = Vector2::zero();
    d.pressPosition = position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, d, PointerEventType::Down);
    // With no Down handler in the chain, the nearest Click handler becomes the press target, so a
    // control that handles only clicks still works.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler(hit, PointerEventType::Click);
    float now = Time::unscaledTime();
    // Counts quick presses on the same object, timed from press to press. Presses at 1.0, 1.2 and
    // 1.6 seconds count 1, 2 and 1, as the last gap is 0.4.
    if (pressed && d.lastPress.Get() == pressed && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.lastPress = pressed;
    d.rawPointerPress = hit;
    // Looked up apart from the press, so a button can take the press while a parent that handles
    // drags takes the drag.
    d.pointerDrag = ExecuteEvents::GetEventHandler(hit, PointerEventType::Drag);
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute(drag, d, PointerEventType::InitializePotentialDrag);
}

// Hover follows the pointer whether it is down or not; the drag part needs a press that found a
// drag target.
void EventSystem::PointerMove(int pointerId, Vector2 position) {
    PointerEventData& d = Data(pointerId);
    d.delta = position - d.position;
    d.position = position;
    Raycast(d);
    Hover(d, d.pointerCurrentRaycast.gameObject.Get());
    if (!_down[pointerId]) return;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        float t = static_cast<float>(_dragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (8, 6) gives 100 and starts the drag.
        if ((position - d.pressPosition).sqrMagnitude() < t * t) return;
        // Runs before dragging is set, so BeginDrag handlers still see it as false.
        ExecuteEvents::Execute(drag, d, PointerEventType::BeginDrag);
        d.dragging = true;
        // A drag taken by another object than the press ends the press: no click.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            // The press gets its Up now, and clearing pointerPress keeps PointerUp from sending
            // another. When press and drag are the same object, the press stays and can still
            // click.
            ExecuteEvents::Execute(press, d, PointerEventType::Up);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    // The move that crosses the threshold sends both BeginDrag and Drag. Its delta is that one
    // step, not the way since the press.
    if (d.dragging && d.delta.sqrMagnitude() > 0.0f) ExecuteEvents::Execute(drag, d, PointerEventType::Drag);
}

void EventSystem::PointerUp(int pointerId, Vector2 position, bool keepHover) {
    if (!_down[pointerId]) return;
    PointerEventData& d = Data(pointerId);
    // A release at a new place first counts as a move, so the drag gets the last stretch and may
    // even begin here. The pointer must still be marked down for that.
    if (position != d.position) PointerMove(pointerId, position);
    _down[pointerId] = false;
    d.delta = Vector2::zero();
    d.position = position;
    Raycast(d);
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = d.pointerPress.Get();
    if (press) ExecuteEvents::Execute(press, d, PointerEventType::Up);
    // A click needs the release to be over the object that took the press. If a child took Down
    // and only its parent handles Click, the two differ and no click is sent.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler(hit, PointerEventType::Click);
    if (press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute(press, d, PointerEventType::Click);
    // The order on release is Up, Click, EndDrag. The press state is cleared only afterwards, so
    // these handlers can still read it.
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute(drag, d, PointerEventType::EndDrag);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    // Without keepHover everything hovered gets its Exit, as when a finger leaves the screen.
    Hover(d, keepHover ? hit : nullptr);
}

// Ends a press with Up and EndDrag but no Click. It makes no new raycast, so handlers see the last
// known position. A pointer that is not down only loses its hover.
void EventSystem::PointerCancel(int pointerId) {
    PointerEventData& d = Data(pointerId);
    if (_down[pointerId]) {
        d.eligibleForClick = false; // a cancelled touch is no tap
        if (GameObject* press = d.pointerPress.Get()) ExecuteEvents::Execute(press, d, PointerEventType::Up);
        if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
            ExecuteEvents::Execute(drag, d, PointerEventType::EndDrag);
        _down[pointerId] = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.dragging = false;
    }
    Hover(d, nullptr);
}

void EventSystem::CancelAll() {
    // The ids are copied first because cancelling runs handlers, which may add pointers to the map
    // during the walk.
    std::vector<int> ids;
    for (auto& [id, d] : _pointers)
        ids.push_back(id);
    for (int id : ids)
        PointerCancel(id);
}

bool EventSystem::IsPointerDown(int pointerId) const {
    // Uses find so that asking about an unknown pointer adds no entry; such a pointer counts as
    // up.
    auto it = _down.find(pointerId);
    return it != _down.end() && it->second;
}

} // namespace Engine
