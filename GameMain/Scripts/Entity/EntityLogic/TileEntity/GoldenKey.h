#pragma once
// A golden key: it spins and pulses in place until it sees the player (the first thing on the
// line to the player, within 12 units), then flies to the player and is collected. A player's
// death stops it where it is; it follows only a player that walked in after it was shown.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include "GameMain/Scripts/Entity/PlayerEventListener.h"

namespace Engine {
class Collider2D;
}

namespace RunTime {

class Player;

class GoldenKey : public TileEntityLogin<GoldenKeyData> {
public:
    bool IsFollow() const { return _isFollow; }
    void CheckPlayerIsAccess();

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Engine::WeakRef<Engine::Collider2D> _collider2D;
    float _rotationSpeed = 30;
    float _scaleSpeed = 4;
    float _moveSpeed = 30;
    Engine::WeakRef<Player> _followTarget;
    float _originScale = 3;
    bool _isFollow = false;
    int _keySoundId = 3006;
    PlayerEventListener _events;
};

} // namespace RunTime
