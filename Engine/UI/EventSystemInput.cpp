// The event system's feed from Input, kept apart from the dispatch so tests can drive the
// dispatch directly.
#include "Engine/App/Application.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"
#include <set>

namespace Engine {

void EventSystem::PollInput() {
    std::set<int> present;
    for (const Touch& t : Input::touches()) {
        present.insert(t.fingerId);
        switch (t.phase) {
        case TouchPhase::Began:
            PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!IsPointerDown(t.fingerId))
                PointerDown(t.fingerId, t.position);
            else if (const auto* d = GetPointer(t.fingerId); d && d->position != t.position)
                PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            PointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            PointerCancel(t.fingerId);
            break;
        }
    }
    // A pointer whose touch vanished without an end ends here.
    std::vector<int> stale;
    for (int id = 0; id < 16; ++id)
        if (IsPointerDown(id) && !present.count(id)) stale.push_back(id);
    bool desktopMouse = Application::Current() && !Application::Current()->headless();
    Vector2 mouse = Input::mousePosition();
    for (int id : stale) {
        if (id == 0 && Input::GetMouseButton(0)) continue; // the mouse reported by its buttons
        if (id == 0 && Input::GetMouseButtonUp(0))
            PointerUp(0, mouse, desktopMouse);
        else
            PointerCancel(id);
    }
    // The mouse when it does not come as touch 0: buttons and, on a desktop, hover.
    if (!present.count(0)) {
        if (Input::GetMouseButtonDown(0))
            PointerDown(0, mouse);
        else if (Input::GetMouseButton(0) && IsPointerDown(0))
            PointerMove(0, mouse);
        else if (desktopMouse && (!_mouseSeen || mouse != _lastMouse))
            PointerMove(0, mouse);
    }
    _mouseSeen = true;
    _lastMouse = mouse;
}

} // namespace Engine
