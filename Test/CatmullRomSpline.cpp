/*
 * Slides a window of four children along the child list, one curve per position, and samples each
 * curve into a polyline.
 */
#include "Test/CatmullRomSpline.h"

#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/Transform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Test {

namespace {
Engine::Vector2 PointOf(const Engine::Transform* t, int i) {
    Engine::Vector3 p = t->GetChild(i)->position();
    return {p.x, p.y};
}
} // namespace

int CatmullRomSpline::PointCount() const {
    return transform()->childCount();
}

int CatmullRomSpline::SegmentCount() const {
    // Five children give two segments; two children give 0 instead of -1.
    return std::max(0, PointCount() - 3);
}

// i must lie in 0 to SegmentCount() - 1, or the window runs past the last child.
CatmullRomCurve CatmullRomSpline::GetCurve(int i) const {
    const Engine::Transform* t = transform();
    return CatmullRomCurve(PointOf(t, i), PointOf(t, i + 1), PointOf(t, i + 2), PointOf(t, i + 3), alpha);
}

std::vector<Engine::Vector2> CatmullRomSpline::GetDrawPoints() const {
    std::vector<Engine::Vector2> out;
    // A radio of 1 would divide by zero below.
    if (radio < 2) return out;
    for (int s = 0; s < SegmentCount(); ++s) {
        CatmullRomCurve c = GetCurve(s);
        // Both ends are sampled, so a joint between segments appears twice: two segments at radio
        // 10 give 20 points.
        for (int k = 0; k < radio; ++k)
            out.push_back(c.GetPoint(static_cast<float>(k) / static_cast<float>(radio - 1)));
    }
    return out;
}

void CatmullRomSpline::Deserialize(const nlohmann::json& f) {
    Engine::RenderJson::Read(f, "alpha", alpha);
    Engine::RenderJson::Read(f, "radio", radio);
}

} // namespace Test
