/*
 * Does 2D vector arithmetic on small values that are passed and returned by copy. The length-based
 * methods build on sqrMagnitude, and normalized, MoveTowards and Angle each guard against dividing
 * by a zero length. Vector3 is only declared here, because its header includes this one.
 */
#pragma once
// 2D float vector with the usual game-math operations. Normalising anything shorter than 1e-5 gives zero.
#include "Engine/Core/Mathf.h"

namespace Engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // The body stands in Vector3.h, where Vector3 is complete, so code that uses this conversion
    // must include that header.
    Vector2(const Vector3& v); // drops z

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Clamps t to 0..1, so the result never leaves the segment from a to b; LerpUnclamped
    // extrapolates instead.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // maxDelta is a distance, not a fraction: from (0, 0) towards (10, 0) with 3 gives (3, 0).
    // Within reach it returns target itself, so repeated steps end exactly there. A negative
    // maxDelta moves away, and the test for m == 0 then prevents a division by zero.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees between two vectors.
    static float Angle(Vector2 from, Vector2 to) {
        // The root of the multiplied squares is the product of both lengths, with one root instead
        // of two.
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1, where the arc cosine has no value.
        float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return Mathf::Acos(d) * Mathf::Rad2Deg;
    }
    // Counter-clockwise is positive with y up: from (1, 0) to (0, 1) the cross product is 1 and
    // the result +90.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float s = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * s;
    }
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Expects a unit normal. (1, -1) against (0, 1) has dot product -1 and gives (1, 1).
    static Vector2 Reflect(Vector2 dir, Vector2 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Equality within 1e-5 in length, as game code compares positions.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

} // namespace Engine
