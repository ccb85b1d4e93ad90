/*
 * Gives a floor tile its sprite when it is shown: OnShow finds the renderer among the children and
 * sets what Sprite picks from the current style. OnHide lets go of the renderer, so each showing
 * looks it up again.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Floor.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"

namespace RunTime {

std::shared_ptr<Engine::Sprite> Floor::Sprite() const {
    StyleBase* style = TileEntityData::Style();
    if (!style || !_data) return nullptr;
    // The tile's entity id doubles as the floor type that selects the sprite.
    return style->GetFloorSprite(static_cast<FloorType>(_data->EntityId()));
}

void Floor::OnShow(const Framework::UserData& userData) {
    TileEntityLogin::OnShow(userData);
    if (!_data) return;
    _spriteRenderer = gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (auto* r = _spriteRenderer.Get()) r->SetSprite(Sprite());
}

void Floor::OnHide(bool isShutdown, const Framework::UserData& userData) {
    TileEntityLogin::OnHide(isShutdown, userData);
    _spriteRenderer.Reset();
}

} // namespace RunTime
