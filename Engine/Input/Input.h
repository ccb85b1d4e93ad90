#pragma once
// Pointer, touch and key state for the current frame, read from the platform events in the Poll
// phase. The mouse is touch 0. Positions are in screen pixels, origin at the bottom left (y up),
// like the camera's screen space. Tests and the harness inject pointer events directly.
//
// Mouse buttons: 0 left, 1 right, 2 middle. Button 0 is the pointer of touch 0, whether that is
// the mouse, the first finger or an injected pointer, so code reading the mouse works with a
// touch screen. Down and Up flags last exactly one frame; a press and release that arrive in the
// same frame are spread over two frames (Down, then Up) so no reader misses either.
#include "Engine/Core/Vector2.h"
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetMouseButtonDown(int button); // pressed this frame
    static bool GetMouseButton(int button);     // held
    static bool GetMouseButtonUp(int button);   // released this frame
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // SDL keycodes.
    static bool GetKeyDown(int sdlKey);
    static bool GetKey(int sdlKey);

    // Injection (harness, tests): screen pixels, y up. Takes effect in the next Poll phase.
    static void InjectPointerDown(Vector2 position, int fingerId = 0);
    static void InjectPointerMove(Vector2 position, int fingerId = 0);
    static void InjectPointerUp(Vector2 position, int fingerId = 0);
    static void InjectKey(int sdlKey, bool down);

    // Called by the App once a frame after the platform events were read; installs itself on the
    // current Application through Install() (the first injection installs it too). Installing on
    // a new application starts from a clean state.
    static void Install();
    static void BeginFrame();
    static void Reset();

    static constexpr int kPollOrder = -100;
};

} // namespace Engine
