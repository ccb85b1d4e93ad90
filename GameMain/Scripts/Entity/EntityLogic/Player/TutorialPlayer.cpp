/*
 * Turns a touch into a target in two stages: a 3D ray finds the ground object under the finger,
 * then 2D overlap circles around that object look for a hint and for a guard. Nothing is kept
 * between calls; the effects are on the hint itself, which is hidden by a touch and moved on by a
 * trigger.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Player/TutorialPlayer.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"

namespace RunTime {

namespace {
constexpr float kHintReach = 4.0f;
}

Engine::Transform* TutorialPlayer::RayCheckTouch(const Engine::Vector3& screenPos) {
    Engine::Camera* cam = Camera();
    if (!cam) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(cam->ScreenPointToRay(screenPos), hit, Engine::Mathf::Infinity,
                                  Constant::Layer::GroundLayerId) ||
        !hit.transform)
        return nullptr;
    // This is the ground object's own position, not the point the ray struck, so touches anywhere
    // on one object search around the same centre.
    const Engine::Vector2 at = hit.transform->position();
    for (Engine::Collider2D* c : Engine::Physics2D::OverlapCircleAll(at, kHintReach)) {
        if (!c->CompareTag("Hint")) continue;
        if (auto* hint = c->gameObject()->GetComponentInParent<HintEffect>()) hint->Hide();
        if (Engine::Collider2D* enemy =
                Engine::Physics2D::OverlapCircle(at, kHintReach, Constant::Layer::EnemyLayerId))
            return enemy->transform();
        return c->transform();
    }
    return nullptr;
}

void TutorialPlayer::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other || !other->CompareTag("Hint")) return;
    if (auto* hint = other->gameObject()->GetComponentInParent<HintEffect>()) hint->ToNextState();
}

} // namespace RunTime
