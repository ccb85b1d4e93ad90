/*
 * Takes the size from the current application and keeps one static safe area override, stored as
 * given and cut to the screen on each read, so it follows later size changes.
 */
#include "Engine/UI/Screen.h"

#include "Engine/App/Application.h"
#include <cstdio>

namespace Engine {

std::optional<Rect> Screen::_safeArea;

int Screen::width() {
    auto* app = Application::Current();
    return app ? app->screenWidth() : 0;
}

int Screen::height() {
    auto* app = Application::Current();
    return app ? app->screenHeight() : 0;
}

Rect Screen::safeArea() {
    float w = static_cast<float>(width()), h = static_cast<float>(height());
    if (!_safeArea) return Rect(0, 0, w, h);
    float x0 = Mathf::Clamp(_safeArea->xMin(), 0.0f, w), y0 = Mathf::Clamp(_safeArea->yMin(), 0.0f, h);
    // Clamping from x0 and y0 makes an area wholly off the screen empty instead of negative in
    // size.
    float x1 = Mathf::Clamp(_safeArea->xMax(), x0, w), y1 = Mathf::Clamp(_safeArea->yMax(), y0, h);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Screen::SetSafeArea(const Rect& area) {
    _safeArea = area;
}

void Screen::ResetSafeArea() {
    _safeArea.reset();
}

std::optional<Rect> Screen::ParseSafeArea(const std::string& text) {
    float x, y, w, h;
    char tail;
    // The final %c matches only when text follows the fourth number; the count is then 5 and
    // "0,0,10,10x" is refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &x, &y, &w, &h, &tail) != 4) return std::nullopt;
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return std::nullopt;
    return Rect(x, y, w, h);
}

} // namespace Engine
