/*
 * Keeps a body's settings and motion in plain fields and passes them to the Box2D body while there
 * is one, so they can be set at any time. The setters for numbers clean the value and store it
 * first; mass, drag and gravity then go through PhysicsWorld::ApplySettings, velocities straight
 * to the body. Velocity and pose are read from the live body when it exists, else from the fields
 * or the transform. Becoming active registers the component with PhysicsWorld; deactivation and
 * destruction take it out again.
 */
#include "Engine/Physics/Rigidbody2D.h"

#include "Engine/Physics/PhysicsFields.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/GameObject.h"
#include <box2d/box2d.h>
#include <cmath>

namespace Engine {

namespace {

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    // TornDown is asked before Get, since at exit the world can go before the last bodies do.
    // Exits are not delivered from a destructor, unlike on deactivation.
    if (_registered && !PhysicsWorld::TornDown()) PhysicsWorld::Get().Unregister(this, false);
}

void Rigidbody2D::OnHierarchyActiveChanged(bool active) {
    if (PhysicsWorld::TornDown()) return;
    if (active)
        PhysicsWorld::Get().Register(this);
    else
        PhysicsWorld::Get().Unregister(this, true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType) return;
    _bodyType = type;
    if (_body) PhysicsWorld::Get().ApplySettings(this);
}

Vector2 Rigidbody2D::velocity() const {
    if (_body) return {_body->GetLinearVelocity().x, _body->GetLinearVelocity().y};
    return _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    _velocity = {Finite(v.x, 0.0f), Finite(v.y, 0.0f)};
    // A static body takes no velocity, but the field still keeps the value.
    if (_body && _body->GetType() != b2_staticBody) _body->SetLinearVelocity({_velocity.x, _velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians: a body turning at pi per second reads as 180 here.
    if (_body) return _body->GetAngularVelocity() * Mathf::Rad2Deg;
    return _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = Finite(degreesPerSecond, 0.0f);
    if (_body && _body->GetType() != b2_staticBody)
        _body->SetAngularVelocity(_angularVelocity * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = Finite(scale, 0.0f);
    if (_body) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (_body) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and non-finite masses all become 1, so a stored mass is always positive.
    _mass = std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
    if (_body) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
    if (_body) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
    if (_body) PhysicsWorld::Get().ApplySettings(this);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == _simulated) return;
    _simulated = on;
    // Tests _registered, not _body: an unsimulated body has no _body, yet switching it back on
    // must still reach the world.
    if (_registered) PhysicsWorld::Get().SetSimulated(this);
}

Vector2 Rigidbody2D::position() const {
    if (_body) {
        // A pending transform move counts: the body follows it before anything reads the world.
        PhysicsWorld::Get().SyncIfDirty();
        return {_body->GetPosition().x, _body->GetPosition().y};
    }
    return transform() ? Vector2(transform()->position()) : Vector2();
}

float Rigidbody2D::rotation() const {
    if (_body) {
        PhysicsWorld::Get().SyncIfDirty();
        return _body->GetAngle() * Mathf::Rad2Deg;
    }
    if (!transform()) return 0.0f;
    // The angle is where the turned x axis points in the xy plane: a quarter turn gives (0, 1), so
    // 90. This path stays within -180 to 180.
    Vector3 r = transform()->rotation() * Vector3::right();
    return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 target) {
    // A non-finite target is dropped whole, and a move already pending stays.
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    _moveTarget = target;
    // While unregistered no move is kept pending, so a later activation does not start with an old
    // target.
    _hasMove = _registered;
}

// Fields that are absent leave their settings alone, and those present go through the setters, so
// they get the same cleaning as calls from code.
void Rigidbody2D::Deserialize(const nlohmann::json& fields) {
    const char* type = "Rigidbody2D";
    if (auto it = fields.find("bodyType"); it != fields.end()) {
        std::string s = it->is_string() ? it->get<std::string>() : std::string();
        if (s == "Dynamic")
            SetBodyType(RigidbodyType2D::Dynamic);
        else if (s == "Kinematic")
            SetBodyType(RigidbodyType2D::Kinematic);
        else if (s == "Static")
            SetBodyType(RigidbodyType2D::Static);
        else
            throw PhysicsFields::Bad(type, "bodyType", "\"Dynamic\", \"Kinematic\" or \"Static\"");
    }
    float f = 0.0f;
    bool b = false;
    Vector2 v;
    if (PhysicsFields::Float(fields, type, "gravityScale", f)) SetGravityScale(f);
    if (PhysicsFields::Float(fields, type, "mass", f)) SetMass(f);
    if (PhysicsFields::Float(fields, type, "drag", f)) SetDrag(f);
    if (PhysicsFields::Float(fields, type, "angularDrag", f)) SetAngularDrag(f);
    if (PhysicsFields::Bool(fields, type, "freezeRotation", b)) SetFreezeRotation(b);
    if (PhysicsFields::Bool(fields, type, "simulated", b)) SetSimulated(b);
    if (PhysicsFields::Vec2(fields, type, "velocity", v)) SetVelocity(v);
    if (PhysicsFields::Float(fields, type, "angularVelocity", f)) SetAngularVelocity(f);
}

} // namespace Engine
