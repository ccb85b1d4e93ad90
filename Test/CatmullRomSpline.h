#pragma once
// Developer tool: a Catmull-Rom spline whose control points are the world (x, y) of this
// object's children in order; segment i runs through children i + 1 and i + 2.
#include "Engine/Scene/Behaviour.h"
#include "Test/CatmullRomCurve.h"
#include <vector>

namespace Test {

class CatmullRomSpline : public Engine::Behaviour {
public:
    float alpha = 0.5f;
    // Straight pieces per segment plus one, for drawing the spline as a polyline.
    int radio = 10;

    int PointCount() const;
    // Child count - 3 (no segment below four points).
    int SegmentCount() const;
    // The curve through children i to i + 3.
    CatmullRomCurve GetCurve(int i) const;
    // Every segment as radio - 1 straight pieces: its points at t = k / (radio - 1).
    std::vector<Engine::Vector2> GetDrawPoints() const;

    bool WantsUpdate() const override { return false; }
    // Template fields: alpha, radio.
    void Deserialize(const nlohmann::json& fields) override;
};

} // namespace Test
