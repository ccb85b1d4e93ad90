/*
 * Puts a skin's sprites on four named images and then animates them from the clock. Awake finds
 * the images, Init sets their sprites and stores their transforms and the body's angle, and Update
 * works from those stored values. Awake must therefore run before Init, and Update does nothing
 * until Init has run.
 */
#include "GameMain/Scripts/UI/RunTime/CurrentRole.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace RunTime {

namespace {
Engine::Image* ImageNamed(Engine::Transform* root, const char* name) {
    Engine::Transform* t = GUIForm::FindChild(root, name);
    return t ? t->gameObject()->GetComponent<Engine::Image>() : nullptr;
}
} // namespace

void CurrentRole::Awake() {
    head = ImageNamed(transform(), "Head");
    body = ImageNamed(transform(), "Body");
    leftLeg = ImageNamed(transform(), "LeftLeg");
    rightLeg = ImageNamed(transform(), "RightLeg");
}

void CurrentRole::Init(int id, const PlayerSkinSO& skin) {
    skinId = id;
    // A part with no image or no sprite is skipped, so the picture already on it stays.
    if (head && skin.Head) head->SetSprite(skin.Head);
    if (body && !skin.Body.empty() && skin.Body.front()) body->SetSprite(skin.Body.front());
    if (leftLeg && skin.Foot) leftLeg->SetSprite(skin.Foot);
    if (rightLeg && skin.Foot) rightLeg->SetSprite(skin.Foot);
    _body = body ? body->transform() : nullptr;
    _leftLeg = leftLeg ? leftLeg->transform() : nullptr;
    _rightLeg = rightLeg ? rightLeg->transform() : nullptr;
    // The sway is measured from this angle, so a body placed at a tilt swings around that tilt.
    _originAngle = _body ? _body->localEulerAngles().z : 0.0f;
    _initialized = true;
}

void CurrentRole::Update() {
    if (!_initialized) return;
    float t = Engine::Time::time();
    if (_body)
        _body->SetLocalEulerAngles(
            Engine::Vector3(0, 0, _originAngle + rotateScope * std::sin(t * rotateSpeed)));
    // Only the x scale changes, running from 1 through 0 to -1, so the foot narrows, flips and
    // widens again.
    auto step = [](Engine::Transform* leg, float x) {
        if (!leg) return;
        Engine::Vector3 s = leg->localScale();
        leg->SetLocalScale(Engine::Vector3(x, s.y, s.z));
    };
    step(_leftLeg.Get(), std::sin(t * scaleSpeed));
    // Half a cycle of phase gives the negative of the left leg's value: when one is at 1, the
    // other is at -1.
    step(_rightLeg.Get(), std::sin(t * scaleSpeed + std::numbers::pi_v<float>));
}

void CurrentRole::Deserialize(const nlohmann::json& j) {
    Engine::UIFields::Read(j, "CurrentRole", "rotateSpeed", rotateSpeed);
    Engine::UIFields::Read(j, "CurrentRole", "rotateScope", rotateScope);
    Engine::UIFields::Read(j, "CurrentRole", "scaleSpeed", scaleSpeed);
}

} // namespace RunTime
