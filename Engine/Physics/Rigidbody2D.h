#pragma once
// A 2D rigid body: moves its object (and the colliders on it and its children) under the physics
// step. Dynamic bodies are moved by velocity, MovePosition and contacts; kinematic bodies by
// velocity and MovePosition only; static bodies not at all. Setting the transform teleports the
// body. Contacts and triggers exist only where at least one of the two bodies is dynamic, so
// anything that must raise triggers against static colliders is a dynamic body (with gravity
// scale 0, the default here, and usually freezeRotation).
//
// Template fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "gravityScale", "mass",
// "drag", "angularDrag" (numbers), "freezeRotation", "simulated" (bools), "velocity" ([x, y]),
// "angularVelocity" (degrees per second).
#include "Engine/Core/Vector2.h"
#include "Engine/Scene/Component.h"
#include <cstdint>

class b2Body;

namespace Engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // An unsimulated body and its colliders leave the world (no contacts, no query hits).
    bool simulated() const { return _simulated; }
    void SetSimulated(bool on);

    // Current pose of the body (the transform's while it is not in the world).
    Vector2 position() const;
    // Degrees about z.
    float rotation() const;
    // The body travels to target during the next physics step (a dynamic body can be stopped
    // on the way by what it hits). The last call before a step wins.
    void MovePosition(Vector2 target);

    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnHierarchyActiveChanged(bool active) override;

private:
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    Vector2 _velocity;
    float _angularVelocity = 0.0f; // degrees per second
    float _gravityScale = 0.0f;
    bool _freezeRotation = false;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _simulated = true;

    // Bookkeeping of the physics world.
    bool _registered = false; // object active, listed in the world
    std::size_t _worldIndex = 0;
    b2Body* _body = nullptr; // while registered and simulated
    std::uint64_t _syncVersion = 0;
    bool _hasMove = false;
    Vector2 _moveTarget;
    Vector2 _writtenPosition; // body pose last written to or read from the transform
    float _writtenAngle = 0.0f;
    friend class PhysicsWorld;
};

} // namespace Engine
