/*
 * Builds, blends and applies rotations. A quaternion and its negative stand for the same rotation,
 * so the blends flip one input when the dot product is negative, and Angle drops the sign, which
 * gives the shorter way round. Rotating a vector and reading Euler angles count on unit length.
 */
#include "Engine/Core/Quaternion.h"

namespace Engine {

namespace {
// fmod keeps the sign, so -90 needs 360 added to become 270. A tiny negative can round to exactly
// 360 in that sum, which the last test turns into 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Applied in z, x, y order as the usual engines do; for the game only z matters.
    Quaternion qx = AngleAxis(ex, Vector3(1, 0, 0));
    Quaternion qy = AngleAxis(ey, Vector3(0, 1, 0));
    Quaternion qz = AngleAxis(ez, Vector3(0, 0, 1));
    return qy * qx * qz;
}

// Uses half the angle because a rotation applies the quaternion twice, once on each side: 90
// degrees about z gives z and w of about 0.7071.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 a = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return Quaternion(a.x * s, a.y * s, a.z * s, std::cos(half));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = from.normalized(), t = to.normalized();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // For opposite directions the cross product vanishes, so an axis perpendicular to f is
        // picked. The x axis fails when f lies along it, and then y is used.
        Vector3 axis = Vector3::Cross(Vector3(1, 0, 0), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3(0, 1, 0), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // This is the wanted quaternion times 2cos(half angle), and normalizing removes the factor.
    // From x to y it is (0, 0, 1, 1) before normalizing.
    Quaternion q(c.x, c.y, c.z, 1.0f + d);
    return q.normalized();
}

Quaternion Quaternion::LookRotation2D(const Vector2& dir) {
    return AngleAxis(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg, Vector3(0, 0, 1));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q(a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                 a.w + (b.w * s - a.w) * t);
    return q.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    }
    // For nearly equal rotations sin(omega) gets close to zero and the division below would lose
    // precision, so a straight blend is used.
    if (cosom > 0.9995f) return Lerp(a, b, t);
    float omega = std::acos(Mathf::Clamp(cosom, -1.0f, 1.0f));
    float so = std::sin(omega);
    float s0 = std::sin((1.0f - t) * omega) / so, s1 = std::sin(t * omega) / so;
    return Quaternion(a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences under about
    // 0.16 degrees read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target. Otherwise, 90 degrees apart with a
    // limit of 30 gives t = 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return Quaternion(x / m, y / m, z / m, w / m);
}

// The right-hand rotation is applied first, so order matters.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return Quaternion(w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                      w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z);
}

// Gives the same result as q * v * inverse(q) for a unit quaternion, with just two cross products.
Vector3 Quaternion::operator*(const Vector3& v) const {
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinx) > 0.99999f) {
        // With x at 90 or -90 degrees, y and z turn about the same line and cannot be told apart,
        // so z is set to 0 and y takes the whole turn.
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinx) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return Vector3(Wrap360(ex), Wrap360(ey), Wrap360(ez));
}

} // namespace Engine
