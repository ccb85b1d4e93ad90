/*
 * Stores areas and boxes as plain values and works out their edges on demand. Rect keeps a corner
 * and a full size, while Bounds keeps a centre and half sizes. The Bounds queries all go through
 * min() and max(), which expect extents that are not negative.
 */
#pragma once
// Axis-aligned rectangle (x, y is the minimum corner) and axis-aligned 3D box.
#include "Engine/Core/Vector3.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    // Half-open: the minimum edges are inside and the maximum edges outside, so of two rectangles
    // side by side only one claims a point on the shared edge. With x 0 and width 2, 0 is in and 2
    // is out.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    bool operator==(const Rect& o) const = default;
};

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size and stores half of it: size 2 gives extents 1.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Unlike Rect, both the low and the high faces count as inside.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    void Encapsulate(const Vector3& p);
    Vector3 ClosestPoint(const Vector3& p) const;
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

// Grows the box just enough to take in p. Centre 0 with extent 1 and p.x = 4 gives lo -1 and hi 4,
// so centre 1.5 and extent 2.5. A default box is a point at the origin, so growing one keeps the
// origin inside.
inline void Bounds::Encapsulate(const Vector3& p) {
    Vector3 lo = min(), hi = max();
    lo = Vector3(Mathf::Min(lo.x, p.x), Mathf::Min(lo.y, p.y), Mathf::Min(lo.z, p.z));
    hi = Vector3(Mathf::Max(hi.x, p.x), Mathf::Max(hi.y, p.y), Mathf::Max(hi.z, p.z));
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

// A point inside comes back unchanged; one outside lands on the surface.
inline Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return Vector3(Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y),
                   Mathf::Clamp(p.z, lo.z, hi.z));
}

} // namespace Engine
