#pragma once
// The game's camera component (GameEntry::CameraComponent): the near and far framing distances of
// the level camera, the box that confines it to the level, the current level camera, and the
// pointers to guards off screen. Every few seconds, while no guard of the level is on screen and
// the player is in the level, it shows a pointer from the player towards each guard. The main
// camera and the confining box are children of its object.
#include "Engine/Scene/WeakRef.h"
#include "Framework/Base/FrameworkComponent.h"
#include <map>

namespace Engine {
class BoxCollider;
class Camera;
class GameObject;
class Transform;
} // namespace Engine

namespace RunTime {

class GameCamera;
class GameGrid;
class Player;

class CameraComponent : public Framework::FrameworkComponent {
public:
    Engine::WeakRef<Player> FollowTarget;
    Engine::WeakRef<RunTime::GameCamera> GameCamera;
    float TargetDistance = 100.0f;
    float TargetDistanceMax = 180.0f;
    float CheckInterval = 5.0f;

    // Adds the component to the framework's object with its two children: "Main Camera" (the
    // camera the world is drawn through) and "Confiner" (the confining box, out of the physics
    // queries).
    static CameraComponent* Install(Engine::GameObject* frameworkRoot);

    // Sizes the confining box for a level grid so that, at the near distance, the view stays on
    // the level; returns it (null without a box below this object).
    Engine::BoxCollider* CalculateBoundary(const GameGrid& grid);
    // Null is ignored.
    void SetGameCamera(RunTime::GameCamera* camera);
    // Forgets the guards of the last level.
    void Clear();

    Engine::Camera* MainCamera() const { return _mainCamera.Get(); }
    std::size_t EnemyCount() const { return _enemyDict.size(); }
    float CheckTime() const { return _checkTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }

private:
    void OnPlayerEnter();
    void OnEnemyDeath(int enemyId);
    void CheckEnemiesOnScreen();

    Engine::WeakRef<Engine::Camera> _mainCamera;
    Engine::WeakRef<Engine::BoxCollider> _confiner;
    std::map<int, Engine::WeakRef<Engine::Transform>> _enemyDict;
    float _checkTime = 0.0f;
    int _playerEnterHandle = 0;
    int _enemyDeathHandle = 0;
};

} // namespace RunTime
