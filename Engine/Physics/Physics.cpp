/*
 * Answers 3D ray queries by testing each box in a flat list, and holds the part of BoxCollider
 * that feeds that list. Enabling a collider adds it; disabling or destroying it takes it out, and
 * a repeated call does nothing because the collider carries its own flag. The ray is tested
 * against world bounds that are axis-aligned and cached until the transform's version, the centre
 * or the size changes.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/PhysicsFields.h"
#include "Engine/Scene/GameObject.h"
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// Constant-initialised, so it outlives every box, even boxes in static objects.
std::vector<BoxCollider*> g_boxes;

std::vector<BoxCollider*>& Boxes() {
    return g_boxes;
}

} // namespace

void Physics::Register(BoxCollider* box) {
    if (box->_registered) return;
    box->_registered = true;
    box->_index = Boxes().size();
    Boxes().push_back(box);
}

void Physics::Unregister(BoxCollider* box) {
    if (!box->_registered) return;
    auto& boxes = Boxes();
    // The last box takes the freed slot and learns its new index before the pop, so removal needs
    // no search but changes the list order.
    boxes[box->_index] = boxes.back();
    boxes[box->_index]->_index = box->_index;
    boxes.pop_back();
    box->_registered = false;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = {};
    Vector3 o = ray.origin, d = ray.direction.normalized();
    // The negated comparison refuses a NaN distance as well as a negative one.
    if (d == Vector3::zero() || !(maxDistance >= 0.0f) || layerMask == 0) return false;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    BoxCollider* best = nullptr;
    float bestT = 0.0f;
    int bestAxis = 0;
    for (BoxCollider* box : Boxes()) {
        if (!LayerMask::Contains(layerMask, box->gameObject()->layer())) continue;
        Bounds b = box->bounds();
        Vector3 lo = b.min(), hi = b.max();
        const float la[3] = {lo.x, lo.y, lo.z}, ha[3] = {hi.x, hi.y, hi.z};
        float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
        int axis = -1;
        bool miss = false;
        // The ray is inside the box between its latest entry and its earliest exit over the three
        // axes. Along +x from 0, a box from 4 to 6 gives tEnter 4 and tExit 6.
        for (int i = 0; i < 3 && !miss; ++i) {
            // Parallel to this pair of faces: dividing would be useless, so the origin must
            // already lie between them.
            if (std::fabs(da[i]) < 1e-12f) {
                miss = oa[i] < la[i] || oa[i] > ha[i];
                continue;
            }
            float t1 = (la[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tEnter) {
                tEnter = t1;
                axis = i;
            }
            tExit = std::min(tExit, t2);
            miss = tEnter > tExit;
        }
        // Starting inside (or behind the origin) is no hit.
        if (miss || axis < 0 || tEnter < 0.0f || tEnter > maxDistance) continue;
        // List order changes on removal, so equal distances are settled by instance ID.
        if (!best || tEnter < bestT || (tEnter == bestT && box->GetInstanceID() < best->GetInstanceID())) {
            best = box;
            bestT = tEnter;
            bestAxis = axis;
        }
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestT;
    hit.point = ray.origin + d * bestT;
    float n[3] = {0, 0, 0};
    // The normal belongs to the face entered last and points against the ray.
    n[bestAxis] = da[bestAxis] > 0 ? -1.0f : 1.0f;
    hit.normal = {n[0], n[1], n[2]};
    hit.transform = best->transform();
    return true;
}

BoxCollider::~BoxCollider() {
    Physics::Unregister(this);
}

void BoxCollider::OnEnable() {
    Physics::Register(this);
}

void BoxCollider::OnDisable() {
    Physics::Unregister(this);
}

void BoxCollider::SetSize(const Vector3& s) {
    _size = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    _boundsValid = false;
}

Bounds BoxCollider::bounds() const {
    Transform* t = transform();
    if (!t) return Bounds(_center, _size);
    const std::uint64_t version = t->version();
    if (_boundsValid && _boundsVersion == version) return _bounds;
    Vector3 s = t->lossyScale();
    _bounds = Bounds(t->TransformPoint(_center),
                     Vector3(_size.x * std::fabs(s.x), _size.y * std::fabs(s.y), _size.z * std::fabs(s.z)));
    _boundsVersion = version;
    _boundsValid = true;
    return _bounds;
}

void BoxCollider::Deserialize(const nlohmann::json& fields) {
    Vector3 v;
    if (PhysicsFields::Vec3(fields, "BoxCollider", "center", v)) SetCenter(v);
    if (PhysicsFields::Vec3(fields, "BoxCollider", "size", v)) SetSize(v);
    bool b = false;
    if (PhysicsFields::Bool(fields, "BoxCollider", "enabled", b)) SetEnabled(b);
}

} // namespace Engine
