#pragma once
// Base of the scenery that bullets break: walls and boxes. Each hit puffs smoke at the point of
// impact and takes the bullet's damage; at zero hit points or below the piece breaks with one of
// its sounds, its cells become walkable at once, and a smoke cloud and a piece of debris are left
// where it stood.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace RunTime {

class BreakableTile : public TileEntityLogin<TileEntityData> {
protected:
    // Ignores everything but a bullet hit.
    void TakeBulletHit(const FreeBackData& freeBackData, const std::vector<int>& breakSoundIds);
    // The sprite renderers of the child at path and its descendants, in hierarchy order.
    std::vector<Engine::SpriteRenderer*> RenderersUnder(const char* path) const;
    // The sprite renderers of the direct children of the child at path, in child order; throws
    // when there are fewer than minCount (a broken template).
    std::vector<Engine::SpriteRenderer*> ChildRenderers(const char* path, std::size_t minCount) const;
};

} // namespace RunTime
