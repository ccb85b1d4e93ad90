/*
 * Eases a virtual camera towards its target and drives the main camera from it. Apply first moves
 * the rig's own object, then clamps a copy of that position to the box, then writes the position
 * and distance to the main camera. Target and box are weak references, so when either is gone its
 * step is skipped.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Camera/CameraRig.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace RunTime {

using Engine::Vector3;

void CameraRig::SetFollow(Engine::Transform* target) {
    _follow = target;
}

void CameraRig::SetBoundingVolume(Engine::BoxCollider* box) {
    _confiner = box;
}

void CameraRig::Apply(float deltaTime) {
    Engine::Transform* self = transform();
    Vector3 at = self->position();
    if (Engine::Transform* target = _follow.Get()) {
        Vector3 goal(target->position().x, target->position().y, at.z);
        if (_snap || _damping <= 0.0f) {
            at = goal;
        } else {
            // Frame-rate independent exponential approach: about 95 % of the gap in `damping`.
            float k = 1.0f - std::exp(-3.0f * deltaTime / _damping);
            // With damping 0.5 at 60 frames a second, k is 1 - exp(-0.1), about 0.095 of the
            // remaining gap.
            at = Vector3::LerpUnclamped(at, goal, k);
        }
        // Cleared only once a target was there to reach, so a rig enabled without one still jumps
        // to the first it gets.
        _snap = false;
        self->SetPosition(at);
    }
    // Only the view is clamped, not the rig: with a box ending at x 10 and a target at 12, the rig
    // stands at 12 and the camera at 10.
    Vector3 look = at;
    if (Engine::BoxCollider* box = _confiner.Get()) {
        Engine::Bounds b = box->bounds();
        look.x = Engine::Mathf::Clamp(look.x, b.min().x, b.max().x);
        look.y = Engine::Mathf::Clamp(look.y, b.min().y, b.max().y);
    }
    if (Engine::Camera* cam = Engine::Camera::main()) {
        cam->transform()->SetPosition(Vector3(look.x, look.y, cam->transform()->position().z));
        cam->SetDistance(_distance);
    }
}

void CameraRig::LateUpdate() {
    Apply(Engine::Time::deltaTime());
}

void CameraRig::Deserialize(const nlohmann::json& fields) {
    // Goes through the setter so that a negative value becomes 0.
    if (auto it = fields.find("damping"); it != fields.end()) SetDamping(it->get<float>());
    if (auto it = fields.find("distance"); it != fields.end()) _distance = it->get<float>();
}

} // namespace RunTime
