#pragma once
// A floor tile: the style's floor sprite of its kind (outside, inside, threshold).
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include <memory>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace RunTime {

class Floor : public TileEntityLogin<TileEntityData> {
public:
    std::shared_ptr<Engine::Sprite> Sprite() const;

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::WeakRef<Engine::SpriteRenderer> _spriteRenderer;
};

} // namespace RunTime
