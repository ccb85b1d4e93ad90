/*
 * Gives breakable scenery its shared damage handling and two ways to collect sprite renderers from
 * its template. A derived class passes its messages to TakeBulletHit along with its own break
 * sounds; a hit that leaves hit points only shows smoke, while the last one runs the whole break
 * sequence and ends by hiding the entity. The lookups differ in strictness: one accepts a missing
 * child, the other enforces a minimum.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BreakableTile.h"

#include "Engine/Core/Random.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Base/TypeName.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BulletHit.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <stdexcept>

namespace RunTime {

namespace {
constexpr float BreakSoundInterval = 0.1f;
}

void BreakableTile::TakeBulletHit(const FreeBackData& freeBackData, const std::vector<int>& breakSoundIds) {
    auto hit = BulletHit::Of(freeBackData);
    auto* entities = GameEntry::Entity();
    if (!_data || !hit || !entities) return;
    EntityExtension::ShowEffect(*entities, Effects::Smoke, hit->ShowPos);
    CurHp -= hit->Damage;
    if (CurHp > 0) return;
    // The range's upper end is left out, so three sounds give an index from 0 to 2. An empty list
    // means a silent break.
    if (!breakSoundIds.empty())
        SoundExtension::PlaySound(breakSoundIds[static_cast<std::size_t>(
                                      Engine::Random::Range(0, static_cast<int>(breakSoundIds.size())))],
                                  BreakSoundInterval);
    RemoveTile();
    EntityExtension::ShowEffect(*entities, Effects::SmokeCloud, transform()->position());
    // The record's cells and the transform's position are both read before the entity is hidden,
    // since hiding ends this showing of the tile.
    Engine::Vector3 centre = UniversalExtension::GridPosToVector3(_data->HoldGrid());
    EntityExtension::ShowBroKeBlock(*entities, Engine::Vector2(centre.x, centre.y));
    entities->HideEntity(this);
}

std::vector<Engine::SpriteRenderer*> BreakableTile::RenderersUnder(const char* path) const {
    Engine::Transform* t = transform()->Find(path);
    // A missing child is allowed here and gives an empty list.
    if (!t) return {};
    return t->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
}

std::vector<Engine::SpriteRenderer*> BreakableTile::ChildRenderers(const char* path,
                                                                   std::size_t minCount) const {
    // Slot i belongs to child i. A child without a sprite renderer still takes its slot and counts
    // towards the minimum, so an entry can be null.
    std::vector<Engine::SpriteRenderer*> out;
    if (Engine::Transform* t = transform()->Find(path))
        for (int i = 0; i < t->childCount(); ++i)
            out.push_back(t->GetChild(i)->gameObject()->GetComponent<Engine::SpriteRenderer>());
    // A missing path counts as no children, so it throws too unless minCount is 0. The message
    // names the derived class, because typeid looks at the object's real type.
    if (out.size() < minCount)
        throw std::runtime_error(Framework::TypeName(typeid(*this)) + " template: '" + path + "' needs " +
                                 std::to_string(minCount) + " children, has " + std::to_string(out.size()));
    return out;
}

} // namespace RunTime
