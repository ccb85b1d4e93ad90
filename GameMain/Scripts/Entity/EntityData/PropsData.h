#pragma once
// The records of the props: gems (burst and flight from Props row 10000), life balls (row 10004,
// with the player they fly to) and the shells that weapons eject (a random pop and spin).
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace RunTime {

class Player;

// The burst and flight values of a gem or life ball, from its Props row.
class FlyingPropsData : public PropsData {
public:
    int Count() const { return _count; }
    Engine::Vector3 StartPos() const { return _startPos; }
    float FlightDuration() const { return _flightDuration; }
    float FlightSpeed() const { return _flightSpeed; }
    // Within this many units a life ball starts to follow; the gem does not use it.
    float Distance() const { return _distance; }

protected:
    // A pooled T filled from the Props row; throws (and keeps nothing) when the row is missing.
    template <class T> static T* Make(int propsId, const Engine::Vector3& startPos) {
        return FillOrRelease(Framework::ReferencePool::Acquire<T>(),
                             [&](FlyingPropsData& d) { d.Fill(propsId, startPos); });
    }

private:
    void Fill(int propsId, const Engine::Vector3& startPos);
    int _count = 0;
    Engine::Vector3 _startPos;
    float _flightDuration = 0, _flightSpeed = 0, _distance = 0;
};

class GemData : public FlyingPropsData {
public:
    static constexpr int _propsId = 10000;
    static const std::string& AssetPath();
    static GemData* Create(const Engine::Vector3& startPos);
};

class LifeBallData : public FlyingPropsData {
public:
    static constexpr int _propsId = 10004;
    Player* FollowTarget() const { return _followTarget.Get(); }
    // Templates so that this header needs only a declaration of Player.
    template <class P = Player> void SetFollowTarget(P* player) {
        _followTarget = Engine::WeakRef<Player>(player);
    }
    const std::string& AssetPath() const { return _entityPath; }
    template <class P = Player>
    static LifeBallData* Create(const Engine::Vector3& startPos, P* followTarget) {
        LifeBallData* data = Create(startPos);
        data->SetFollowTarget(followTarget);
        return data;
    }
    // Without a target; one is set when a player walks in.
    static LifeBallData* Create(const Engine::Vector3& startPos);
    void Clear() override { _followTarget.Reset(); }

private:
    Engine::WeakRef<Player> _followTarget;
    std::string _entityPath = "Assets/GameMain/Entities/Props/LifeBall.prefab";
};

class ShellData : public PropsData {
public:
    const std::shared_ptr<Engine::Sprite>& ShellSprite() const { return _shellSprite; }
    Engine::Vector3 ShowPos() const { return _showPos; }
    Engine::Vector3 PopDir() const { return _popDir; }
    float MoveTime() const { return _moveTime; }
    float MoveSpeed() const { return _moveSpeed; }
    // Degrees per frame.
    float TotationSpeed() const { return _totationSpeed; }

    // Stands at z 0; the pop direction, time, speed and spin vary at random around popDir.
    static ShellData* Create(std::shared_ptr<Engine::Sprite> shellSprite, const Engine::Vector3& showPos,
                             const Engine::Vector3& popDir);
    void Clear() override { _shellSprite.reset(); }

private:
    std::shared_ptr<Engine::Sprite> _shellSprite;
    Engine::Vector3 _showPos, _popDir;
    float _moveTime = 0, _moveSpeed = 0, _totationSpeed = 0;
};

} // namespace RunTime
