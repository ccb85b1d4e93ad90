#pragma once
// Gems and life balls: they burst out in a random direction, settle, pulse, and once they see the
// player fly to it and are collected (the player gets "Gem" or "LifeBall"). A gem's burst ends
// early against a building, a life ball's does not; a life ball follows only within its distance
// and only the target its record names. A player's death ends the steering; the body coasts.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/Props.h"
#include "GameMain/Scripts/Entity/PlayerEventListener.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
} // namespace Engine

namespace RunTime {

class FlyingPropsData;
class GemData;
class LifeBallData;
class Player;

class FlyingProp : public Props {
public:
    bool IsMoveFinish() const { return _moveFinish; }
    bool IsFollow() const { return _isFollow; }

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The burst from the record's start.
    void StartBurst(FlyingPropsData* data);

    virtual Player* Target() const = 0;
    virtual bool StopsAtBuildings() const = 0;
    // Besides seeing it: may the prop start to follow this target now?
    virtual bool InReach(Player* target) const { return true; }
    virtual void HideGem() = 0;
    FlyingPropsData* Flying() const { return _flying; }

    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody2D;
    Engine::WeakRef<Engine::Collider2D> _collider2D;
    Engine::Vector3 _dir;
    float _moveTime = 0;
    bool _moveFinish = false;
    bool _isFollow = false;
    int _gemSoundId = 3008;
    PlayerEventListener _events;

private:
    FlyingPropsData* _flying = nullptr;
};

class Gem : public FlyingProp {
public:
    // The level's player.
    Player* Target() const override;

protected:
    void OnShow(const Framework::UserData& userData) override;
    bool StopsAtBuildings() const override { return true; }
    void HideGem() override;
};

class LifeBall : public FlyingProp {
public:
    // The record's follow target.
    Player* Target() const override;

protected:
    void OnShow(const Framework::UserData& userData) override;
    bool StopsAtBuildings() const override { return false; }
    bool InReach(Player* target) const override;
    void HideGem() override;

private:
    LifeBallData* healthBallData() const;
};

} // namespace RunTime
