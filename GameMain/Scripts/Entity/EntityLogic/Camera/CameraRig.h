#pragma once
// The level's camera rig: a virtual camera that drives the main camera once a frame (late, after
// everything has moved). It follows a target, or stays where its own object stands when it has
// none; the point it looks at is kept inside a confining box; and it sets the main camera's
// framing distance. The level camera entity (GameCamera) carries one and tells it what to do.
//
// Template fields: "damping" (seconds for the view to close most of the gap to its target; 0
// follows exactly), "distance" (framing distance at start).
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

namespace Engine {
class BoxCollider;
class Transform;
} // namespace Engine

namespace RunTime {

class CameraRig : public Engine::Behaviour {
public:
    Engine::Transform* Follow() const { return _follow.Get(); }
    // Null stops following: the rig then stays at its own object's position.
    void SetFollow(Engine::Transform* target);

    Engine::BoxCollider* BoundingVolume() const { return _confiner.Get(); }
    void SetBoundingVolume(Engine::BoxCollider* box);
    float Distance() const { return _distance; }
    void SetDistance(float d) { _distance = d; }
    float Damping() const { return _damping; }
    void SetDamping(float seconds) { _damping = seconds < 0 ? 0 : seconds; }

    // Moves the rig onto its target and the main camera onto the rig now (LateUpdate does this
    // with the frame's time).
    void Apply(float deltaTime);

    void OnEnable() override { _snap = true; }
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::WeakRef<Engine::Transform> _follow;
    Engine::WeakRef<Engine::BoxCollider> _confiner;
    float _distance = 100.0f;
    float _damping = 0.0f;
    // A new target is reached at once on the first frame (no glide in from the old one).
    bool _snap = true;
};

} // namespace RunTime
