#pragma once
// Grass: it sways; while the player stands in it close by it turns see-through, and while a guard
// is inside it swells. Whether a guard can see into it is the sight test's business (tile 300 on
// the grid, its collider on the Grass layer).
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include "GameMain/Scripts/Entity/PlayerEventListener.h"

namespace Engine {
class Collider2D;
class SortingGroup;
class SpriteRenderer;
} // namespace Engine

namespace RunTime {

class Player;

class Grass : public TileEntityLogin<TileEntityData> {
public:
    bool IsFade() const { return _isFade; }
    bool IsScale() const { return _isScale; }
    void UpdateGrassState();

    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Engine::Routine FadeCC(bool state);
    Engine::Routine ScaleCC(bool state);

    bool _isFade = false;
    bool _isScale = false;
    static constexpr float _distance = 6;
    Engine::WeakRef<Engine::SpriteRenderer> _frontRender;
    Engine::WeakRef<Engine::SortingGroup> _sortingGroup;
    Engine::WeakRef<Player> _player;
    Engine::Coroutine _fadeCC;
    Engine::Coroutine _scaleCC;
    PlayerEventListener _events;
};

} // namespace RunTime
