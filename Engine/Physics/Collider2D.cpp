/*
 * Computes a 2D collider's world geometry from its transform and passes changes of its state and
 * shape on to the PhysicsWorld. Enabling registers the collider and disabling unregisters it; in
 * between, the setters store a value and then tell the world to update. worldShape is the common
 * source for bounds and ClosestPoint, which work it out afresh on each call. The circle and box
 * classes supply the local size and clean up their input before it is stored.
 */
#include "Engine/Physics/Collider2D.h"

#include "Engine/Physics/PhysicsFields.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/GameObject.h"
#include <cmath>

namespace Engine {

Collider2D::~Collider2D() {
    // A collider can outlive the physics world, so the world is asked for only while it has not
    // been torn down.
    if (_registered && !PhysicsWorld::TornDown()) PhysicsWorld::Get().Unregister(this, false);
}

void Collider2D::OnEnable() {
    if (!PhysicsWorld::TornDown()) PhysicsWorld::Get().Register(this);
}

void Collider2D::OnDisable() {
    if (!PhysicsWorld::TornDown()) PhysicsWorld::Get().Unregister(this, true);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    if (_registered) PhysicsWorld::Get().SetSensor(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // An unregistered collider just keeps the new values.
    if (_registered) PhysicsWorld::Get().Rebuild(this);
}

Collider2D::WorldShape Collider2D::worldShape() const {
    WorldShape s;
    Transform* t = transform();
    // Without a transform the result is the default shape: a box of zero size at the origin.
    if (!t) return s;
    Vector3 c = t->TransformPoint(Vector3(_offset.x, _offset.y, 0.0f));
    Vector3 scale = t->lossyScale();
    Vector3 r = t->rotation() * Vector3::right();
    s.center = {c.x, c.y};
    // The angle is the direction of the turned x axis in the xy plane: a quarter turn about z maps
    // (1, 0) to (0, 1), giving pi/2.
    s.angle = std::atan2(r.y, r.x);
    s.circle = IsCircle();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (s.circle) {
        // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at
        // scale (2, -3) becomes 1.5.
        s.radius = LocalRadius() * std::max(sx, sy);
    } else {
        Vector2 h = LocalHalfExtents();
        s.halfExtents = {h.x * sx, h.y * sy};
    }
    return s;
}

Bounds Collider2D::bounds() const {
    WorldShape s = worldShape();
    float z = transform() ? transform()->position().z : 0.0f;
    Vector2 e;
    if (s.circle) {
        e = {s.radius, s.radius};
    } else {
        float c = std::fabs(std::cos(s.angle)), n = std::fabs(std::sin(s.angle));
        // Half extents of the upright box around the turned one: (2, 1) turned by 90 degrees has c
        // = 0 and n = 1, giving (1, 2).
        e = {c * s.halfExtents.x + n * s.halfExtents.y, n * s.halfExtents.x + c * s.halfExtents.y};
    }
    return Bounds(Vector3(s.center.x, s.center.y, z), Vector3(e.x * 2.0f, e.y * 2.0f, 0.0f));
}

Vector2 Collider2D::ClosestPoint(Vector2 p) const {
    WorldShape s = worldShape();
    Vector2 v = p - s.center;
    if (s.circle) {
        float m = v.magnitude();
        // The radius is never negative, so a point at the centre returns here and the division
        // below never sees m = 0.
        if (m <= s.radius) return p;
        return s.center + v * (s.radius / m);
    }
    float c = std::cos(s.angle), n = std::sin(s.angle);
    // Into the box's frame, clamp, and back.
    Vector2 local(c * v.x + n * v.y, -n * v.x + c * v.y);
    // An inside point is returned as given, without rounding from the trip through the box's
    // frame.
    if (std::fabs(local.x) <= s.halfExtents.x && std::fabs(local.y) <= s.halfExtents.y) return p;
    Vector2 k(Mathf::Clamp(local.x, -s.halfExtents.x, s.halfExtents.x),
              Mathf::Clamp(local.y, -s.halfExtents.y, s.halfExtents.y));
    return s.center + Vector2(c * k.x - n * k.y, n * k.x + c * k.y);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return _registered && PhysicsWorld::Get().IsTouchingLayers(this, layerMask);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While registered, the world's own binding answers; otherwise the search starts at this
    // object and climbs, so the nearest body wins.
    if (_registered) return _rb;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::Deserialize(const nlohmann::json& fields) {
    const char* type = IsCircle() ? "CircleCollider2D" : "BoxCollider2D";
    bool b = false;
    if (PhysicsFields::Bool(fields, type, "isTrigger", b)) SetIsTrigger(b);
    Vector2 v;
    if (PhysicsFields::Vec2(fields, type, "offset", v)) SetOffset(v);
    // Applied last, and the derived classes read their size before calling this, so the geometry
    // is set before the collider is enabled.
    if (PhysicsFields::Bool(fields, type, "enabled", b)) SetEnabled(b);
}

void CircleCollider2D::SetRadius(float r) {
    if (!std::isfinite(r) || r < 0.0f) r = 0.0f;
    _radius = r;
    ShapeChanged();
}

void CircleCollider2D::Deserialize(const nlohmann::json& fields) {
    float r = 0.0f;
    if (PhysicsFields::Float(fields, "CircleCollider2D", "radius", r)) SetRadius(r);
    Collider2D::Deserialize(fields);
}

void BoxCollider2D::SetSize(Vector2 s) {
    // Unlike a negative radius, which becomes 0, a negative side keeps its length: (-2, infinity)
    // is stored as (2, 0).
    _size = {std::isfinite(s.x) ? std::fabs(s.x) : 0.0f, std::isfinite(s.y) ? std::fabs(s.y) : 0.0f};
    ShapeChanged();
}

void BoxCollider2D::Deserialize(const nlohmann::json& fields) {
    Vector2 s;
    if (PhysicsFields::Vec2(fields, "BoxCollider2D", "size", s)) SetSize(s);
    Collider2D::Deserialize(fields);
}

} // namespace Engine
