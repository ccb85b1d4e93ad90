/*
 * Tests the message's kind before reading its payload, and copies both values out, so the result
 * does not depend on the bullet staying alive.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BulletHit.h"

#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"

namespace RunTime {

std::optional<BulletHit> BulletHit::Of(const FreeBackData& freeBackData) {
    if (freeBackData.freeBackType != FreeBackType::BulletType) return std::nullopt;
    const Bullet* bullet = freeBackData.userData.Get<Bullet>();
    if (!bullet) return std::nullopt;
    return BulletHit{bullet->Damage(), bullet->ShowPos};
}

} // namespace RunTime
