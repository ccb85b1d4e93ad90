#pragma once
// A half-line in 3D: an origin and a unit direction. The camera makes them from screen points and
// the physics layer casts them against the ground boxes for screen picking.
#include "Engine/Core/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction; // normalised on construction

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
