#pragma once
// A UI canvas. The top-most canvas of a tree (the root canvas) covers the screen: its rectangle is
// the screen in UI units, scaled from the 720 × 1440 reference resolution by the match rule, and
// its Transform maps UI units onto screen pixels. A canvas further down with overrideSorting draws
// and hit-tests as its own layer at its sortingOrder (the form manager sets depths this way);
// without it, it is part of its parent canvas. Canvases draw in ascending sortingOrder; at equal
// orders root canvases go in creation order and nested ones in hierarchy order.
#include "Engine/Core/Vector2.h"
#include "Engine/Scene/Behaviour.h"
#include <vector>

namespace Engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    static constexpr Vector2 kReferenceResolution{720.0f, 1440.0f};

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    // Scale rule of a root canvas: the UI unit is the screen over the reference size, taken as the
    // geometric blend of the width and height ratios by matchWidthOrHeight (0 width, 1 height).
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m);
    // Screen pixels per UI unit (the root canvas's, for a nested one).
    float scaleFactor() const;
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Sorting order this canvas draws at: its own when it sorts by itself, else its parent's.
    int renderOrder() const;
    // Whether it starts a layer of its own (root, or override sorting).
    bool sortsOnItsOwn() const { return isRootCanvas() || _overrideSorting; }
    RectTransform* rectTransform() const;

    // A root canvas fits its rectangle and Transform to the screen; the UI does it every frame.
    void FitToScreen();

    // Every canvas alive, in creation order.
    static const std::vector<Canvas*>& All();

    // Template fields: sortingOrder, overrideSorting, referenceResolution, matchWidthOrHeight.
    void Deserialize(const nlohmann::json& fields) override;
    bool WantsUpdate() const override { return false; }

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    Vector2 _referenceResolution = kReferenceResolution;
    float _match = 0.5f;
};

// Kept for form code that adds one beside its canvas; every canvas is hit-tested by the event
// system, so it carries nothing.
class GraphicRaycaster : public Behaviour {
public:
    bool WantsUpdate() const override { return false; }
};

} // namespace Engine
