#pragma once
// Curve generators that turn a point list into a denser list along a smooth curve. The player's
// path smoothing uses the Bezier generator; the B-spline and Catmull-Rom generators stand beside
// it. All work in float32 and keep no state. A sampling rate of 0 or less gives the input points
// back (the step would be negative or infinite and the sampling would never end).
#include "Engine/Core/Vector3.h"
#include <optional>
#include <vector>

namespace RunTime {

using Points = std::vector<Engine::Vector3>;

class BezierPathGenerator {
public:
    // The whole list is the control polygon of one curve of degree n - 1, sampled at a running
    // float sum of the step 1 / ((n - 1)(samplingRate - 1)) while it stays <= 1.
    static Points GeneratePath(const Points& points, int samplingRate);
    // De Casteljau; t clamped to [0, 1].
    static Engine::Vector3 CalculateBezierPointIterative(const Points& points, float t);
};

class BSplinePathGenerator {
public:
    // Nothing when there are fewer than p + 1 points.
    static std::optional<Points> GeneratePath(const Points& points, int p, int samplingRate);
    static std::vector<float> KnotVector(int n, int p);
    static float BasisFunction(int i, int k, float u, const std::vector<float>& knots);
    static Engine::Vector3 CalculateBSplinePoint(const Points& control, const std::vector<float>& knots,
                                                 int k, float u);
};

class CatmullRomCurve {
public:
    struct Segment {
        Engine::Vector3 a, b, c, d;
    };
    static Segment CalculateSegment(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                    const Engine::Vector3& p2, const Engine::Vector3& p3, float alpha,
                                    float tension);
    static Engine::Vector3 EavluateSegment(const Segment& s, float t);
};

class CatmullRomSpline {
public:
    // Extends the caller's list by one mirrored point at each end, then samples every segment
    // (joins appear twice). Nothing for fewer than 3 points.
    static std::optional<Points> BuildCatmullRomSpline(Points& points, int samplingRate, float alpha,
                                                       float tension);
};

} // namespace RunTime
