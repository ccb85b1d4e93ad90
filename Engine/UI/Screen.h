#pragma once
// The screen as the UI sees it: its size in pixels and the safe area (the part clear of notches
// and rounded corners), both with the origin at the bottom left and y up. Desktop builds have no
// notch, so the safe area is the full screen unless a flag or a test sets one.
#include "Engine/Core/Rect.h"
#include <optional>
#include <string>

namespace Engine {

class Screen {
public:
    // Size of the running application's screen; 0 before its window exists.
    static int width();
    static int height();
    // The safe area in screen pixels, cut to the screen.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    // Back to the full screen.
    static void ResetSafeArea();
    // Reads "x,y,width,height" (pixels) as a command-line flag would give it.
    static std::optional<Rect> ParseSafeArea(const std::string& text);

private:
    static std::optional<Rect> _safeArea;
};

} // namespace Engine
