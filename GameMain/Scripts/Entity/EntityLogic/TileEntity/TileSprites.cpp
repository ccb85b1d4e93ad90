/*
 * Passes sprite requests to the current level style and finds renderers by child path, turning a
 * missing record, style, root or child into null.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileSprites.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"

namespace RunTime {

std::shared_ptr<Engine::Sprite> TileSprites::Entity(const TileEntityData* data, int index) {
    return data ? Entity(data->EntityId(), index) : nullptr;
}

std::shared_ptr<Engine::Sprite> TileSprites::Entity(int tileId, int index) {
    // The style is fetched on each call and not kept, so a change of style shows at the next
    // request.
    StyleBase* style = TileEntityData::Style();
    return style ? style->GetEntitySprite(tileId, index) : nullptr;
}

Engine::SpriteRenderer* TileSprites::RendererOf(Engine::Transform* root, const std::string& path) {
    Engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

} // namespace RunTime
