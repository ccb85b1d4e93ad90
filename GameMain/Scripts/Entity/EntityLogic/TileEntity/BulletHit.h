#pragma once
// What a tile that bullets hurt reads from a BulletType message: the bullet's damage and the point
// of impact. Anything else (another kind, a payload that is not a bullet) is no hit.
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/Entity/IFeedBack.h"
#include <optional>

namespace RunTime {

struct BulletHit {
    float Damage = 0;
    Engine::Vector3 ShowPos;
    static std::optional<BulletHit> Of(const FreeBackData& freeBackData);
};

} // namespace RunTime
