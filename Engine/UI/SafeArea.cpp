/*
 * Turns the safe area into anchor fractions and caches the area and screen size last fitted, so a
 * refresh with neither changed stops early.
 */
#include "Engine/UI/SafeArea.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"

namespace Engine {

void SafeArea::OnEnable() {
    // Screen clamps sizes to zero or more, so this negative size matches no area and forces a
    // refit.
    _fitted = Rect(-1, -1, -1, -1);
    Refresh();
}

void SafeArea::Refresh() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return;
    Rect area = Screen::safeArea();
    if (area == _fitted && _screen == Vector2(w, h)) return;
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    // A 1000 pixel wide screen with an area from 50 to 950 gives x anchors 0.05 and 0.95.
    rt->SetAnchors(Vector2(area.xMin() / w, area.yMin() / h), Vector2(area.xMax() / w, area.yMax() / h));
    rt->SetOffsetMin(Vector2::zero());
    rt->SetOffsetMax(Vector2::zero());
    _fitted = area;
    _screen = Vector2(w, h);
}

} // namespace Engine
