#pragma once
// The graphics of every canvas in drawing order (back to front), with the canvas-group alpha and
// raycast blocking that reach each one. Building it also lays the visited nodes out (root canvases
// fitted to the screen, safe areas applied, rectangles synced) and refreshes the state look of
// buttons and sliders, so drawing and hit-testing see one consistent frame. Used by the UI pass
// and the event system.
#include <vector>

namespace Engine {

class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool blocksRaycasts = true;
    int sortingOrder = 0;
    float scaleFactor = 1;
};

std::vector<UIDrawItem> CollectUIDrawList();

} // namespace Engine
