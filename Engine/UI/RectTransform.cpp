/*
 * Places a node's rectangle relative to its parent's and keeps that layout in step with the plain
 * Transform, which other code may move or reparent. The layout values are anchors, pivot,
 * sizeDelta and anchoredPosition; sizes are worked out from them on demand, while the position is
 * also stored in the Transform. Setters first call Sync to take in outside moves, then change a
 * value and call Apply to write the position back. When the rectangle itself may have changed,
 * Apply also runs LayoutTree over the children.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/UIFields.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

RectTransform* RectTransform::Create(Scene& scene, const std::string& name, Transform* parent) {
    return scene.CreateGameObject(name, parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

// Only the direct parent counts: a plain Transform in between cuts the node off from rectangles
// further up.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? Of(p->gameObject()) : nullptr;
}

// The size is the parent's size times the anchor span, plus sizeDelta: a parent 400 wide, anchors
// 0.25 to 0.75 and a sizeDelta of 20 give 220, and pivot 0.5 puts the left edge at -110. Without a
// parent rectangle the size is sizeDelta alone. Nothing is cached, so each call walks up the chain
// of parent rectangles.
Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2::zero();
    Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    Rect r = p->rect();
    return r.min() + Mul(r.size(), _anchorMin + Mul(_anchorMax - _anchorMin, _pivot));
}

// Afterwards the local x and y equal the anchor reference plus anchoredPosition; z is left alone.
// The last written position, reference and parent are remembered to tell a move by other code from
// a change of the parent rectangle.
void RectTransform::Sync() const {
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    Vector2 ref = AnchorReference();
    if (!_synced && _pendingApply) {
        // Fields given before the component was attached: they are the truth.
        _pendingApply = false;
        const_cast<RectTransform*>(this)->Apply(false);
        return;
    }
    if (!_synced || t->parent() != _writtenParent) {
        // First look, or a new parent: the Transform is the truth (SetParent keeps the world place).
        _anchoredPosition = Vector2(lp.x - ref.x, lp.y - ref.y);
        _synced = true;
        _written = lp;
        _writtenReference = ref;
        _writtenParent = t->parent();
        return;
    }
    // The old reference is the right one here, as the move was made against it. Written at 30 with
    // reference 10 and then moved to 50, the node gets anchoredPosition 40; if the reference is
    // now 15, it ends at 55.
    if (lp.x != _written.x || lp.y != _written.y) {
        // Moved by other code while the parent rectangle was the one of the last write.
        _anchoredPosition = Vector2(lp.x - _writtenReference.x, lp.y - _writtenReference.y);
    }
    Vector3 want(ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, lp.z);
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition(want);
    _written = want;
    _writtenReference = ref;
}

// Writes the layout values over the Transform without looking for outside moves, so callers on an
// attached node run Sync first or such a move is lost. A pure change of position passes false,
// because the children's anchors depend on this rectangle and not on where it sits.
void RectTransform::Apply(bool rectChanged) {
    Transform* t = transform();
    Vector2 ref = AnchorReference();
    Vector3 lp = t->localPosition();
    Vector3 want(ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, lp.z);
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition(want);
    _synced = true;
    _written = want;
    _writtenReference = ref;
    _writtenParent = t->parent();
    if (rectChanged)
        for (Transform* c : t->children())
            LayoutTree(c);
}

void RectTransform::LayoutTree(Transform* root) {
    if (auto* rt = Of(root->gameObject())) rt->Sync();
    for (Transform* c : root->children())
        LayoutTree(c);
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    _anchorMin = v;
    Apply(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    _anchorMax = v;
    Apply(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Apply(true);
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    _pivot = v;
    Apply(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    _anchoredPosition = v;
    Apply(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    _sizeDelta = v;
    Apply(true);
}

// Where the lower left corner lies relative to the anchorMin point: anchoredPosition 10, sizeDelta
// 100 and pivot 0.5 give -40, and offsetMax gives 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(_sizeDelta, Vector2::one() - _pivot);
}

// Moves the lower left corner and leaves offsetMax as it was. Going from -40 to -20 in the example
// at offsetMin turns sizeDelta 100 into 80 and anchoredPosition 10 into 20, and offsetMax is still
// 60. The Sync happens inside offsetMin().
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Mul(offset, Vector2::one() - _pivot);
    Apply(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Mul(offset, _pivot);
    Apply(true);
}

// Solves the size formula of rect() for sizeDelta: 300 wanted in a parent 400 wide with an anchor
// span of 0.5 gives 100. The result holds for the parent's present size; with a non-zero span the
// node still resizes with it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2::zero();
    Vector2 d = _sizeDelta;
    if (axis == Axis::Horizontal)
        d.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        d.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(d);
}

void RectTransform::Stretch() {
    Sync();
    _anchorMin = Vector2::zero();
    _anchorMax = Vector2::one();
    _sizeDelta = Vector2::zero();
    _anchoredPosition = Vector2::zero();
    Apply(true);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Sync();
    Rect r = rect();
    Transform* t = transform();
    corners[0] = t->TransformPoint(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = t->TransformPoint(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = t->TransformPoint(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = t->TransformPoint(Vector3(r.xMax(), r.yMin(), 0));
}

// Rotation or a negative scale can make any corner the extreme one, so all four are compared.
Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = Mathf::Min(x0, c[i].x);
        x1 = Mathf::Max(x1, c[i].x);
        y0 = Mathf::Min(y0, c[i].y);
        y1 = Mathf::Max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Sync();
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) return false; // collapsed: nothing to hit
    // Testing in local space keeps the hit exact for a rotated node, where screenRect would be too
    // large. The edges count as inside.
    Vector3 local = t->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Works before the component is attached too, so it changes the fields directly instead of through
// the setters, which need a Transform. The offsets come last because their formulas use the pivot,
// size and position read above. From zero size and position with pivot 0.5, offsetMin 10 gives
// size -10 and position 5, then offsetMax -10 gives -20 and 0: an inset of 10 on both sides.
void RectTransform::Deserialize(const nlohmann::json& f) {
    const char* c = "RectTransform";
    bool attached = gameObject() != nullptr;
    if (attached) Sync();
    UIFields::Read(f, c, "anchorMin", _anchorMin);
    UIFields::Read(f, c, "anchorMax", _anchorMax);
    UIFields::Read(f, c, "pivot", _pivot);
    UIFields::Read(f, c, "sizeDelta", _sizeDelta);
    bool moved = UIFields::Read(f, c, "anchoredPosition", _anchoredPosition);
    // Offsets are kept as plain values until attached; their formulas need no parent.
    Vector2 v;
    if (UIFields::Read(f, c, "offsetMin", v)) {
        Vector2 offset = v - (_anchoredPosition - Mul(_sizeDelta, _pivot));
        _sizeDelta -= offset;
        _anchoredPosition += Mul(offset, Vector2::one() - _pivot);
        moved = true;
    }
    if (UIFields::Read(f, c, "offsetMax", v)) {
        Vector2 offset = v - (_anchoredPosition + Mul(_sizeDelta, Vector2::one() - _pivot));
        _sizeDelta += offset;
        _anchoredPosition += Mul(offset, _pivot);
        moved = true;
    }
    // Before attachment, only a given position or offset is marked to win over the Transform;
    // otherwise the first Sync takes the position from the Transform.
    if (attached)
        Apply(true);
    else if (moved)
        _pendingApply = true;
}

} // namespace Engine
