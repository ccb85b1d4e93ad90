#pragma once
// Pointer events for the UI canvases. Each frame the Poll phase feeds the pointers (the mouse is
// pointer 0, touches their finger ids) to the event system, which hit-tests the canvases top-most
// first and sends enter, exit, down, up, click and drag events. An event goes to the nearest
// object up the parent chain that handles it; enter and exit go to every object whose hovered
// state changes. A click is a down and an up on the same handler; a drag begins once the pointer
// has moved pixelDragThreshold pixels from its press.
//
// Components handle events by deriving from the handler interfaces below:
//
//   class Knob : public Behaviour, public IPointerDownHandler, public IDragHandler { ... };
//
// ExecuteEvents sends one event to one exact object, as overlays that pass taps through do.
#include "Engine/Core/Vector2.h"
#include "Engine/Scene/WeakRef.h"
#include <map>
#include <vector>

namespace Engine {

class GameObject;
class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    WeakRef<GameObject> gameObject;
    WeakRef<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0; // of the canvas layer that was hit
    int index = 0;        // 0 = top-most
};

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0; // unscaled time of the last press
    int clickCount = 0;  // presses on the same object less than 0.3 s apart
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
    WeakRef<GameObject> pointerEnter;    // top-most object under the pointer
    WeakRef<GameObject> pointerPress;    // what took the down (or would take the click)
    WeakRef<GameObject> rawPointerPress; // object hit at the press
    WeakRef<GameObject> pointerDrag;     // what takes the drag
    WeakRef<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<WeakRef<GameObject>> hovered; // entered and not yet exited

    void Use() { used = true; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class PointerEventType {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

class ExecuteEvents {
public:
    // Sends the event to the handlers on target itself (active and enabled ones); true when one
    // took it. A throwing handler is logged and the others still run.
    static bool Execute(GameObject* target, PointerEventData& data, PointerEventType type);
    // The same with a synthetic pointer (id -1) at the centre of target's rectangle.
    static bool Execute(GameObject* target, PointerEventType type);
    // Sends to the nearest object from root up the parent chain that handles it; returns it.
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, PointerEventType type);
    static GameObject* GetEventHandler(GameObject* root, PointerEventType type);
    static bool CanHandle(const GameObject* go, PointerEventType type);
};

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;

    // The one the UI installed (null before).
    static EventSystem* current() { return _current; }

    // Every graphic under a screen point that takes raycasts, top-most first: higher canvas
    // sorting order first, then the later drawn of one canvas.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    // Pointer feed (screen pixels, y up); the Poll phase calls these from the input state.
    void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    // A move while pressed (drag) or, for a mouse, while hovering.
    void PointerMove(int pointerId, Vector2 position);
    // keepHover: a mouse stays over what it hovers; a lifted finger leaves it.
    void PointerUp(int pointerId, Vector2 position, bool keepHover = false);
    // Ends a pointer without a click (a cancelled touch): up, end of drag, exits.
    void PointerCancel(int pointerId);
    // Cancels every pointer (focus lost).
    void CancelAll();
    bool IsPointerDown(int pointerId) const;

    // Reads Input for this frame and feeds the pointers.
    void PollInput();

    // Whether the pointer is over a UI graphic that takes raycasts (any pointer for -1).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    const PointerEventData* GetPointer(int pointerId) const;

    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int px) { _dragThreshold = px < 0 ? 0 : px; }

private:
    PointerEventData& Data(int pointerId);
    void Hover(PointerEventData& d, GameObject* target);
    void Raycast(PointerEventData& d);

    std::map<int, PointerEventData> _pointers;
    std::map<int, bool> _down;
    int _dragThreshold = 10;
    bool _mouseSeen = false;
    Vector2 _lastMouse;
    static EventSystem* _current;
};

} // namespace Engine
