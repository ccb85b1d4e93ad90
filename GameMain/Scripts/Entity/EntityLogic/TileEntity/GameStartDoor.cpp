/*
 * Dresses the start door in the current tile sprites each time it is shown. OnShow finds the front
 * renderer and the children of "Side Face" by name and sets their sprites; a child that is absent
 * is skipped. OnHide drops the front renderer, which the next showing finds again.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileSprites.h"

namespace RunTime {

std::shared_ptr<Engine::Sprite> GameStartDoor::FrontFace() const {
    return TileSprites::Entity(_data, 0);
}

std::shared_ptr<Engine::Sprite> GameStartDoor::UpSideFace() const {
    return TileSprites::Entity(_data, 1);
}

std::shared_ptr<Engine::Sprite> GameStartDoor::RightSideFace() const {
    return TileSprites::Entity(_data, 2);
}

void GameStartDoor::OnShow(const Framework::UserData& userData) {
    TileEntityLogin::OnShow(userData);
    if (!_data) return;
    _spriteRenderer = TileSprites::RendererOf(transform(), "Front Face");
    if (Engine::Transform* side = transform()->Find("Side Face")) {
        // The order of the children matters: 0 and 1 get the up side face, 2 and 3 the right one,
        // and further children are left alone.
        for (int i = 0; i < side->childCount() && i < 4; ++i)
            if (auto* r = side->GetChild(i)->gameObject()->GetComponent<Engine::SpriteRenderer>())
                r->SetSprite(i < 2 ? UpSideFace() : RightSideFace());
    }
    if (auto* front = _spriteRenderer.Get()) front->SetSprite(FrontFace());
}

void GameStartDoor::OnHide(bool isShutdown, const Framework::UserData& userData) {
    TileEntityLogin::OnHide(isShutdown, userData);
    _spriteRenderer.Reset();
}

} // namespace RunTime
