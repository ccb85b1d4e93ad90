#pragma once
// The layout rectangle of a UI node, kept beside its Transform. The rectangle is placed in the
// parent's rectangle by anchors (fractions of the parent), a pivot (fraction of its own size), an
// anchored position (pivot relative to the anchor reference point) and a size delta (size beyond
// the anchors' span). It writes the Transform's local position from these, so Transform
// positions of UI nodes live in the one UI space: screen pixels, origin bottom left, y up.
//
// Code may still move the Transform directly (a fly-in sets world positions); the next read of
// the rectangle takes the move over into the anchored position.
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class GameObject;
class Scene;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // A new object with a RectTransform, under parent (null: a root).
    static RectTransform* Create(Scene& scene, const std::string& name, Transform* parent = nullptr);
    // The RectTransform of an object, or null.
    static RectTransform* Of(const GameObject* go);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the parent: anchors (0,0)-(1,1), offsets zero.
    void Stretch();

    // The rectangle in local space (relative to the pivot), in UI units.
    Rect rect() const;
    // Corners in UI space (screen pixels): bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Axis-aligned box around the world corners.
    Rect screenRect() const;
    // Whether a screen point lies inside the rectangle (rotation and scale taken into account).
    bool ContainsScreenPoint(Vector2 screen) const;

    RectTransform* parentRect() const;

    // Template fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin,
    // offsetMax (each [x, y]).
    void Deserialize(const nlohmann::json& fields) override;

    // Brings the Transform of every node under root in line with its rectangle. The UI runs it
    // before pointer dispatch and before drawing, so parent size changes reach all children.
    static void LayoutTree(Transform* root);

private:
    Vector2 AnchorReference() const;
    // Takes over direct Transform moves and writes the local position for the current parent.
    void Sync() const;
    // After a change of the anchored position or of this rectangle.
    void Apply(bool rectChanged);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition;
    // What Sync last wrote, to tell its own writes from moves by other code.
    mutable bool _synced = false;
    mutable bool _pendingApply = false;
    mutable Vector3 _written;
    mutable Vector2 _writtenReference;
    mutable const Transform* _writtenParent = nullptr;
};

} // namespace Engine
