/*
 * Keeps a list of living canvases and works out each one's scale, draw order and fit to the
 * screen. Nested canvases climb the Transform parents to find the canvas that decides for them:
 * the topmost one for scale, the nearest one that sorts by itself for order. FitToScreen applies
 * the scale to a root canvas and leaves nested ones alone.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UIFields.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Created on first use, so it exists whenever a canvas registers itself.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
} // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::SetReferenceResolution(Vector2 r) {
    // A size that is not positive is ignored and the old one stays, since the scale divides by it.
    if (r.x > 0 && r.y > 0) _referenceResolution = r;
}

void Canvas::SetMatchWidthOrHeight(float m) {
    _match = Mathf::Clamp01(m);
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Blending logarithms makes the result a geometric mean. A 1440 × 1440 screen against 720 ×
    // 1440 gives lw = 1 and lh = 0, so match 0.5 yields 2^0.5, about 1.41.
    float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(match));
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that this canvas does not find itself.
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Keeps climbing after a hit, so the last canvas found is the topmost.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return ScaleFactorFor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                          root->_referenceResolution, root->_match);
}

int Canvas::renderOrder() const {
    if (sortsOnItsOwn()) return _sortingOrder;
    Transform* p = transform()->parent();
    // Recursion ends at the first ancestor that sorts on its own, at the latest the root.
    Canvas* up = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return up ? up->renderOrder() : _sortingOrder;
}

RectTransform* Canvas::rectTransform() const {
    auto* rt = RectTransform::Of(gameObject());
    return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // With no screen area the last fit is kept.
    if (w <= 0 || h <= 0) return;
    float s = scaleFactor();
    RectTransform* rt = rectTransform();
    Transform* t = transform();
    Vector3 scale(s, s, 1.0f);
    // Values are compared before each set, so a frame with an unchanged screen writes nothing.
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (rt->anchorMin() != Vector2(0.5f, 0.5f) || rt->anchorMax() != Vector2(0.5f, 0.5f))
        rt->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    // Dividing by the scale cancels the Transform's scaling: 1440 × 2880 pixels at scale 2 make a
    // 720 × 1440 rectangle.
    Vector2 size(w / s, h / s);
    if (rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y) rt->SetSizeDelta(size);
    Vector2 centre(w * 0.5f, h * 0.5f);
    if (rt->anchoredPosition().x != centre.x || rt->anchoredPosition().y != centre.y)
        rt->SetAnchoredPosition(centre);
    if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
}

void Canvas::Deserialize(const nlohmann::json& f) {
    const char* c = "Canvas";
    UIFields::Read(f, c, "sortingOrder", _sortingOrder);
    UIFields::Read(f, c, "overrideSorting", _overrideSorting);
    // Read into a copy so that the new value passes the setter's check.
    Vector2 r = _referenceResolution;
    if (UIFields::Read(f, c, "referenceResolution", r)) SetReferenceResolution(r);
    float m = _match;
    if (UIFields::Read(f, c, "matchWidthOrHeight", m)) SetMatchWidthOrHeight(m);
}

} // namespace Engine
