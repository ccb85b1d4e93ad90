#pragma once
// 2D collider shapes. A collider takes part in physics while it is enabled and its object is
// active. It belongs to the nearest Rigidbody2D on its object or an ancestor (its
// attachedRigidbody) and moves with that body; a collider without one is static and follows its
// transform. A trigger collider reports overlaps (OnTriggerEnter2D ...) instead of colliding.
// Position, rotation about z and scale come from the transform; `offset` is in local units.
//
// Template fields: "isTrigger" (bool), "enabled" (bool), "offset" ([x, y]); circles "radius",
// boxes "size" ([w, h]).
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Behaviour.h"
#include <cstdint>

class b2Body;
class b2Fixture;

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    // World-space box around the shape (z: the transform's z, no depth).
    Bounds bounds() const;
    // The point of the shape nearest to p; p itself when it lies inside.
    Vector2 ClosestPoint(Vector2 p) const;
    // Touching (or, for triggers, overlapping) a collider on one of the layers, as of the last
    // physics step; false while disabled.
    bool IsTouchingLayers(int layerMask = Physics2D::AllLayers) const;
    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    void Deserialize(const nlohmann::json& fields) override;
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // The shape in world space: centre, turn about z (radians) and size.
    struct WorldShape {
        bool circle = false;
        Vector2 center;
        float angle = 0.0f;
        Vector2 halfExtents; // boxes
        float radius = 0.0f; // circles
    };
    WorldShape worldShape() const;

protected:
    virtual bool IsCircle() const = 0;
    virtual Vector2 LocalHalfExtents() const { return {}; }
    virtual float LocalRadius() const { return 0.0f; }
    // Geometry changed: rebuild the fixture.
    void ShapeChanged();

private:
    bool _isTrigger = false;
    Vector2 _offset;

    // Bookkeeping of the physics world.
    bool _registered = false;       // enabled and active, listed in the world
    std::size_t _worldIndex = 0;    // place in the world's list
    Rigidbody2D* _rb = nullptr;     // body it is attached to, when bound to a body
    b2Body* _ownBody = nullptr;     // its own static body, when it has no rigidbody
    b2Fixture* _fixture = nullptr;  // null while unbound
    std::uint64_t _syncVersion = 0; // transform version last pushed into the world
    WorldShape _localShape;         // the fixture's shape in body space
    friend class PhysicsWorld;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float r);
    void Deserialize(const nlohmann::json& fields) override;

protected:
    bool IsCircle() const override { return true; }
    float LocalRadius() const override { return _radius; }

private:
    float _radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 s);
    void Deserialize(const nlohmann::json& fields) override;

protected:
    bool IsCircle() const override { return false; }
    Vector2 LocalHalfExtents() const override { return _size * 0.5f; }

private:
    Vector2 _size = Vector2::one();
};

} // namespace Engine
