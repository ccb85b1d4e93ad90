#pragma once
// The door the player walks in through at the start of a level. It takes its front and side
// faces from the level's style; the level builder keeps it as the level's door, below which the
// player appears.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include <memory>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace RunTime {

class GameStartDoor : public TileEntityLogin<TileEntityData> {
public:
    std::shared_ptr<Engine::Sprite> FrontFace() const;
    std::shared_ptr<Engine::Sprite> UpSideFace() const;
    std::shared_ptr<Engine::Sprite> RightSideFace() const;

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::WeakRef<Engine::SpriteRenderer> _spriteRenderer;
};

} // namespace RunTime
