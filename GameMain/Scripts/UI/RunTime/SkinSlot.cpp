/*
 * Draws a player skin from four child images and animates them while a skin is set. InitData
 * stores the skin and UpdateImage puts its sprites on the parts; both work before Awake, since the
 * parts are looked up on first use. Update then moves the same images each frame, reading only the
 * time and the three tuning fields.
 */
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace RunTime {

void SkinSlot::Awake() {
    FindParts();
}

void SkinSlot::FindParts() {
    if (_found) return;
    // Has to be set before the UpdateImage call below, which calls FindParts again and would
    // otherwise recurse without end.
    _found = true;
    _head = FormNodes::Find<Engine::Image>(transform(), "Head");
    _body = FormNodes::Find<Engine::Image>(transform(), "Body");
    _leftLeg = FormNodes::Find<Engine::Image>(transform(), "Left Leg");
    _rightLeg = FormNodes::Find<Engine::Image>(transform(), "Right Leg");
    UpdateImage();
}

void SkinSlot::InitData(int id, std::shared_ptr<PlayerSkinSO> skin) {
    skinId = id;
    playerSkinSO = std::move(skin);
    UpdateImage();
}

void SkinSlot::UpdateImage() {
    FindParts();
    const PlayerSkinSO* skin = playerSkinSO.get();
    auto apply = [&](Engine::Image* image, const std::shared_ptr<Engine::Sprite>& sprite) {
        if (!image) return;
        // A skin without a sprite for this part leaves the previous sprite in place, still
        // enabled; only a missing skin hides the part.
        if (sprite) image->SetSprite(sprite);
        image->SetEnabled(skin != nullptr);
    };
    std::shared_ptr<Engine::Sprite> none;
    apply(_head.Get(), skin ? skin->Head : none);
    // Body is a list and the preview uses its first entry; front() on an empty list would be
    // undefined, hence the check.
    apply(_body.Get(), skin && !skin->Body.empty() ? skin->Body.front() : none);
    apply(_leftLeg.Get(), skin ? skin->Foot : none);
    apply(_rightLeg.Get(), skin ? skin->Foot : none);
}

void SkinSlot::Update() {
    if (!playerSkinSO) return;
    float t = Engine::Time::unscaledTime();
    float c = std::cos(t * _rotateSpeed);
    auto turn = [](Engine::Image* image, float degrees) {
        if (!image) return;
        Engine::Transform* tr = image->transform();
        Engine::Vector3 e = tr->localEulerAngles();
        // The degrees are added to the current angle, so the cosine steps sum up to a sway. With
        // the default fields at 60 frames a second the body covers about 2.4 degrees from end to
        // end, and the head three times that.
        tr->SetLocalEulerAngles(Engine::Vector3(e.x, e.y, e.z + degrees));
    };
    turn(_body.Get(), _rotateScope * c);
    turn(_head.Get(), 3 * _rotateScope * c);
    auto step = [](Engine::Image* image, float x) {
        if (image) image->transform()->SetLocalScale(Engine::Vector3(x, 1, 1));
    };
    step(_leftLeg.Get(), std::sin(t * _scaleSpeed));
    // Half a turn of phase makes the legs opposite: when the left one has x scale 1, the right one
    // has -1, which mirrors it.
    step(_rightLeg.Get(), std::sin(t * _scaleSpeed + std::numbers::pi_v<float>));
}

void SkinSlot::Deserialize(const nlohmann::json& j) {
    Engine::UIFields::Read(j, "SkinSlot", "rotateSpeed", _rotateSpeed);
    Engine::UIFields::Read(j, "SkinSlot", "rotateScope", _rotateScope);
    Engine::UIFields::Read(j, "SkinSlot", "scaleSpeed", _scaleSpeed);
}

} // namespace RunTime
