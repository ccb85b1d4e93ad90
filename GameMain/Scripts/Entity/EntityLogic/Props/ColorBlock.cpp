/*
 * Both classes place themselves from the user data they are shown with, and do nothing more when
 * it is missing. The block keeps its pooled record until it is hidden, while the debris only reads
 * a point.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Props/ColorBlock.h"

#include "Engine/Core/Vector2.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"

namespace RunTime {

void ColorBlock::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    colorBlockData = userData.Get<ColorBlockData>();
    if (!colorBlockData) return;
    transform()->SetLocalPosition(colorBlockData->ShowPos());
    transform()->SetLocalScale(colorBlockData->ScaleSize());
    transform()->SetLocalEulerAngles(colorBlockData->Rotate());
}

void ColorBlock::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    // The block owns its record from show to hide; clearing the pointer keeps a repeated hide from
    // releasing it twice.
    if (colorBlockData) Framework::ReferencePool::Release(colorBlockData);
    colorBlockData = nullptr;
}

void BrokeBlock::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    if (const auto* at = userData.Get<Engine::Vector2>()) transform()->SetPosition({at->x, at->y, 0});
}

} // namespace RunTime
