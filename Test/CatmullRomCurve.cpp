/*
 * GetPoint spaces four knots by the distances between the points, then blends neighbouring points
 * in three rounds of Remap until one is left.
 */
#include "Test/CatmullRomCurve.h"

#include <cmath>

namespace Test {

float CatmullRomCurve::GetKnotInterval(Engine::Vector2 a, Engine::Vector2 b, float alpha) {
    // The exponent is halved because the distance is squared: points 4 apart with alpha 0.5 give
    // 16 ^ 0.25 = 2.
    float k = std::pow((a - b).sqrMagnitude(), alpha * 0.5f);
    return k > kMinKnotInterval ? k : kMinKnotInterval;
}

Engine::Vector2 CatmullRomCurve::Remap(float a, float b, Engine::Vector2 c, Engine::Vector2 d, float u) {
    // Knots far from zero can lose a tiny interval to rounding; the span is then a point.
    if (b == a) return c;
    return c + (d - c) * ((u - a) / (b - a));
}

Engine::Vector2 CatmullRomCurve::GetPoint(float t) const {
    const float t0 = 0;
    const float t1 = t0 + GetKnotInterval(p0, p1, alpha);
    const float t2 = t1 + GetKnotInterval(p1, p2, alpha);
    const float t3 = t2 + GetKnotInterval(p2, p3, alpha);
    // At t = 0, u is t1, so a1, a2 and b1 all equal p1 and so does the result.
    const float u = t1 + (t2 - t1) * t;
    Engine::Vector2 a1 = Remap(t0, t1, p0, p1, u);
    Engine::Vector2 a2 = Remap(t1, t2, p1, p2, u);
    Engine::Vector2 a3 = Remap(t2, t3, p2, p3, u);
    Engine::Vector2 b1 = Remap(t0, t2, a1, a2, u);
    Engine::Vector2 b2 = Remap(t1, t3, a2, a3, u);
    return Remap(t1, t2, b1, b2, u);
}

} // namespace Test
