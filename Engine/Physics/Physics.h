#pragma once
// The 3D query of the game: a ray against the enabled BoxColliders of active objects, nearest
// hit first (equal distances: the first created). A box that contains the ray's origin is not
// hit. Used to find the ground under a screen point.
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Ray.h"
#include "Engine/Core/Vector3.h"

namespace Engine {

class BoxCollider;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Transform* transform = nullptr;
};

class Physics {
public:
    static constexpr int DefaultRaycastLayers = ~0;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);

private:
    static void Register(BoxCollider* box);
    static void Unregister(BoxCollider* box);
    friend class BoxCollider;
};

} // namespace Engine
