/*
 * Samples smooth curves from point lists in three ways. The Bezier path blends the whole list by
 * repeated interpolation, and the B-spline path weights control points with basis functions over a
 * knot vector. The Catmull-Rom path passes through the given points by fitting one cubic between
 * each neighbouring pair. The generators deal with short lists and non-positive rates first,
 * because the later indexing, divisions and loops depend on it.
 */
#include "GameMain/Scripts/Utility/PathCurves.h"

#include <cmath>

namespace RunTime {

using Engine::Vector3;

namespace {
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
} // namespace

Points BezierPathGenerator::GeneratePath(const Points& points, int samplingRate) {
    if (samplingRate <= 0 || points.empty()) return points;
    int n = static_cast<int>(points.size());
    int denom = (n - 1) * (samplingRate - 1);
    Points out;
    // One point or a rate of 1 makes the step a division by zero, so the curve is reduced to its
    // sample at t = 0.
    if (denom == 0) {
        out.push_back(CalculateBezierPointIterative(points, 0));
        return out;
    }
    float step = 1.0f / static_cast<float>(denom);
    // Three points at rate 5 give denom 8 and step 0.125, so t runs 0, 0.125 and on to 1, and 9
    // points come out.
    for (float t = 0; t <= 1.0f; t += step)
        out.push_back(CalculateBezierPointIterative(points, t));
    return out;
}

Vector3 BezierPathGenerator::CalculateBezierPointIterative(const Points& points, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    Points work = points;
    // Each pass replaces a point by its blend with the next and drops the last slot, so n points
    // shrink to one in n - 1 passes. Working in place is sound because work[i + 1] is read before
    // it is overwritten.
    while (work.size() > 1) {
        for (std::size_t i = 0; i + 1 < work.size(); ++i)
            work[i] = LerpUnclamped(work[i], work[i + 1], t);
        work.pop_back();
    }
    return work.at(0);
}

std::vector<float> BSplinePathGenerator::KnotVector(int n, int p) {
    // n + 1 control points, degree p: n + p + 2 knots, clamped at both ends.
    std::vector<float> k;
    for (int i = 0; i <= p; ++i)
        k.push_back(0);
    // With n = 3 and p = 2 interior is 2, which adds the single knot 0.5 and gives 0 0 0 0.5 1 1
    // 1.
    int interior = n + 1 - p;
    for (int i = 1; i < interior; ++i)
        k.push_back(static_cast<float>(i) / static_cast<float>(interior));
    for (int i = 0; i <= p; ++i)
        k.push_back(1);
    return k;
}

float BSplinePathGenerator::BasisFunction(int i, int k, float u, const std::vector<float>& t) {
    // k is the order, the degree plus one. Spans are half-open, so a u on an inner knot belongs to
    // one span only and u = 1 belongs to none.
    if (k == 1) return (t[i] <= u && u < t[i + 1]) ? 1.0f : 0.0f;
    float a = 0, b = 0;
    // The repeated end knots make some spans zero long; their term counts as 0 instead of dividing
    // by zero.
    float d1 = t[i + k - 1] - t[i];
    if (d1 != 0) a = (u - t[i]) / d1 * BasisFunction(i, k - 1, u, t);
    float d2 = t[i + k] - t[i + 1];
    if (d2 != 0) b = (t[i + k] - u) / d2 * BasisFunction(i + 1, k - 1, u, t);
    return a + b;
}

Vector3 BSplinePathGenerator::CalculateBSplinePoint(const Points& control, const std::vector<float>& knots,
                                                    int k, float u) {
    Vector3 p;
    for (int i = 0; i < static_cast<int>(control.size()); ++i) {
        float b = BasisFunction(i, k, u, knots);
        p = Vector3(p.x + control[i].x * b, p.y + control[i].y * b, p.z + control[i].z * b);
    }
    return p;
}

std::optional<Points> BSplinePathGenerator::GeneratePath(const Points& points, int p, int samplingRate) {
    int n = static_cast<int>(points.size());
    if (n < p + 1) return std::nullopt;
    if (samplingRate <= 0) return points;
    // KnotVector expects the index of the last control point, not the count.
    auto knots = KnotVector(n - 1, p);
    Points out;
    int denom = (n - 1) * (samplingRate - 1);
    if (denom == 0) {
        // One point or a sampling rate of 1: the step is infinite, so only t = 0 is sampled.
        out.push_back(CalculateBSplinePoint(points, knots, p + 1, 0));
    } else {
        float step = 1.0f / static_cast<float>(denom);
        for (float t = 0; t < 1.0f; t += step)
            out.push_back(CalculateBSplinePoint(points, knots, p + 1, t));
    }
    // At u = 1 the basis functions are all zero, so the loop stops before it and the last control
    // point, where a clamped curve ends, is added directly.
    out.push_back(points.back());
    return out;
}

CatmullRomCurve::Segment CatmullRomCurve::CalculateSegment(const Vector3& p0, const Vector3& p1,
                                                           const Vector3& p2, const Vector3& p3, float alpha,
                                                           float tension) {
    float t01 = std::pow(Vector3::Distance(p0, p1), alpha);
    float t12 = std::pow(Vector3::Distance(p1, p2), alpha);
    float t23 = std::pow(Vector3::Distance(p2, p3), alpha);
    // Tangents at p1 and p2, scaled to the p1 to p2 interval. Neighbouring points are expected to
    // differ, since their distances end up as divisors. A tension of 1 makes both tangents zero.
    Vector3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * ((1 - tension) * t12);
    Vector3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * ((1 - tension) * t12);
    Segment s;
    // Cubic coefficients chosen so that t = 0 gives d, which is p1, and t = 1 gives a + b + c + d,
    // which reduces to p2.
    s.a = (p1 - p2) * 2.0f + m1 + m2;
    s.b = (p1 - p2) * -3.0f - m1 * 2.0f - m2;
    s.c = m1;
    s.d = p1;
    return s;
}

Vector3 CatmullRomCurve::EavluateSegment(const Segment& s, float t) {
    return s.a * (t * t * t) + s.b * (t * t) + s.c * t + s.d;
}

std::optional<Points> CatmullRomSpline::BuildCatmullRomSpline(Points& points, int samplingRate, float alpha,
                                                              float tension) {
    int n = static_cast<int>(points.size());
    if (n < 3) return std::nullopt;
    // Returns before the list is extended, so the caller's points stay unchanged on this path.
    if (samplingRate <= 0) return points;
    points.insert(points.begin(), points[0] * 2.0f - points[1]);
    // The insert at the front has moved the old last point to index n and its neighbour to n - 1.
    points.push_back(points[n] * 2.0f - points[n - 1]);
    Points out;
    // The list now holds n + 2 points, so s + 3 reaches at most n + 1, the last index.
    for (int s = 0; s <= n - 2; ++s) {
        auto seg = CatmullRomCurve::CalculateSegment(points[s], points[s + 1], points[s + 2], points[s + 3],
                                                     alpha, tension);
        for (int i = 0; i < samplingRate; ++i) {
            // Rate 3 gives t = 0, 0.5 and 1. A rate of 1 would divide by zero, so it takes t = 0.
            float t = samplingRate > 1 ? static_cast<float>(i) / static_cast<float>(samplingRate - 1) : 0.0f;
            out.push_back(CatmullRomCurve::EavluateSegment(seg, t));
        }
    }
    return out;
}

} // namespace RunTime
