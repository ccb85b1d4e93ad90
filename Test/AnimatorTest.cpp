/*
 * OnEnable resets the object's local pose, and Update turns a ticked isPlay into a single
 * SetInteger call.
 */
#include "Test/AnimatorTest.h"

#include "Engine/Render/Animator.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

namespace Test {

void AnimatorTest::OnEnable() {
    // The clips under test animate from the object's rest pose.
    transform()->SetLocalPosition(Engine::Vector3::zero());
    transform()->SetLocalRotation(Engine::Quaternion::identity());
    transform()->SetLocalScale(Engine::Vector3::one());
}

void AnimatorTest::Update() {
    if (!isPlay) return;
    // Cleared before the animator is checked, so one tick acts for one frame and is used up even
    // with no animator set.
    isPlay = false;
    if (animator) animator->SetInteger("Value", stateId);
}

void AnimatorTest::Deserialize(const nlohmann::json& f) {
    Engine::RenderJson::Read(f, "stateId", stateId);
    Engine::RenderJson::Read(f, "isPlay", isPlay);
}

} // namespace Test
