#pragma once
// One segment of a centripetal Catmull-Rom curve through four points, evaluated in the
// Barry-Goldman form. The curve runs from p1 (t = 0) to p2 (t = 1); alpha 0 is the uniform curve,
// 0.5 the centripetal one and 1 the chordal one. Used by the spline test behaviour.
#include "Engine/Core/Vector2.h"

namespace Test {

struct CatmullRomCurve {
    // Knot intervals never fall below this, so repeated points keep the curve finite.
    static constexpr float kMinKnotInterval = 1e-4f;

    Engine::Vector2 p0, p1, p2, p3;
    float alpha = 0.5f;

    CatmullRomCurve() = default;
    CatmullRomCurve(Engine::Vector2 p0_, Engine::Vector2 p1_, Engine::Vector2 p2_, Engine::Vector2 p3_,
                    float alpha_)
        : p0(p0_), p1(p1_), p2(p2_), p3(p3_), alpha(alpha_) {}

    Engine::Vector2 GetPoint(float t) const;
    // (squared distance of a and b) ^ (alpha / 2), at least kMinKnotInterval.
    static float GetKnotInterval(Engine::Vector2 a, Engine::Vector2 b, float alpha);
    // c + (d - c)(u - a)/(b - a); c when a and b coincide.
    static Engine::Vector2 Remap(float a, float b, Engine::Vector2 c, Engine::Vector2 d, float u);
};

} // namespace Test
