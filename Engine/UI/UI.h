#pragma once
// The UI module's wiring into the application. Install adds, on the given application:
//   Poll, order 100      lay the canvases out and dispatch this frame's pointers (after Input)
//   Framework, order 900 advance the tweens (after the framework managers, before behaviours)
//   Render, order 100    draw the canvases by sort order over the world (drawn at order 0)
// and makes the event system current. RegisterComponents names the UI components for templates.
namespace Engine {

class Application;
class EventSystem;

namespace UI {

void Install(Application& app);
// Removes what Install added (also done when the application quits).
void Uninstall();
EventSystem* eventSystem();
// Draws every canvas now (the Render hook calls it).
void DrawCanvases();
// "RectTransform", "Canvas", "GraphicRaycaster", "CanvasGroup", "Image", "Text", "Button",
// "Slider", "SafeArea".
void RegisterComponents();

} // namespace UI
} // namespace Engine
