#pragma once
// The player character. Shown by the game modes with a PlayerData, it appears below the start
// door and walks in through it while its skin body (PlayerAnimator) loads and attaches; once in,
// it fires PlayerEnterEventArgs. A touch (GameTouchEventArgs) is cast onto the floor: a guard near
// the touch is followed with periodic re-planning, any other point is walked to along an
// eight-way A* path smoothed into a dense list of points, at the skin's speed, with the path line
// drawn. A short ray straight ahead kills guards (a shielded guard only from behind; from the
// front the player stops and is pushed back). Bullets, gems, keys and life balls reach it through
// IFeedBack; below zero hit points it dies, drops its gems and keys and fires
// PlayerDeathEventArgs.
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/PlayerAnimator.h"
#include "GameMain/Scripts/Entity/IFeedBack.h"
#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class CircleCollider2D;
class Rigidbody2D;
class Transform;
} // namespace Engine

namespace RunTime {

class PathRenderer;
class PlayerData;

class Player : public Framework::EntityLogic, public IFeedBack {
public:
    float CurHp = 0;
    float MaxHp = 0;
    float MoveSpeed = 0;
    float CollisionRadius = 0;

    int KillSoundId() const;
    int KillEffectId() const;
    PlayerData* Data() const { return _data; }
    PlayerAnimator* Animator() const { return _playerAnimator.Get(); }
    bool IsMoving() const { return _isMoveing; }
    bool IsEnterGame() const { return _isEnterGame; }
    Engine::Transform* TouchTarget() const { return _touchTarget.Get(); }
    // The cells of the last plan, start to target; empty when no walk is planned.
    const std::vector<GameGridPos>& LastPath() const { return _aStartPath; }

    void FeedBack(FreeBackData freeBackData) override;
    // What a touch at a screen position points at: a guard's transform, a floor's, or none.
    virtual Engine::Transform* RayCheckTouch(const Engine::Vector3& screenPos);
    // Time is up in a timed level: the player dies, then the callback runs.
    void CountdownEnds(std::function<void()> callBack = nullptr);

    // The touch as the HUD sends it (screen pixels, z 0).
    void TouchScreen(const Engine::Vector3& touchPos);
    // An eight-way path from the cell of `from` to the cell of target's position.
    std::optional<std::vector<GameGridPos>> FindPath(const Engine::Vector3& from,
                                                     const Engine::Transform* target) const;
    // Smooths a planned path (player position first, goal last) into the points to walk.
    std::vector<Engine::Vector3> PathOptimize_Z(const std::vector<Engine::Vector3>& path, int samplingRate,
                                                int count) const;
    // The floor under the centre of a cell, seen from the camera; null when there is none.
    Engine::Transform* CheckGroundIsNull(const GameGridPos& cell);
    void StopMove();

    // The main camera, looked up on first use.
    Engine::Camera* Camera();

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                    const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    Engine::Routine Move(std::vector<Engine::Vector3> points);
    Engine::Routine ReviseDir();
    Engine::Routine EnterGame();

private:
    Engine::Routine LoadSkin(int playerId);
    void FollowEnemy();
    void RayCheckEnemy();
    bool CanKillEnemy(const Engine::Transform* enemy) const;
    // Pushed away from source (3 units): only while not moving, and only when not touching a
    // building unless forced.
    void StepBack(const Engine::Vector3& source, bool force);
    // Pushed 1 unit away from the hit point, unless the bullet's body is within the collider.
    void StepBack(const Engine::Vector3& bulletPos, const Engine::Vector3& hitPoint);
    // Moves the body towards pos + dir * distance, stopping at the last point on the way that is
    // inside the grid, on a walkable cell and clear of buildings.
    void PushBy(const Engine::Vector3& dir, float distance);
    void OnBulletHit(float damage, const Engine::Vector3& bulletPos, const Engine::Vector3& showPos);
    void Die();
    void Tint();
    void PlayAnim(PlayerAnimator::AnimType type);
    void StartMove(std::vector<Engine::Vector3> points);
    void DrawLine(const std::vector<Engine::Vector3>& points, bool towardsEnemy);
    void ClearLine();
    bool StillShownAs(int playerId) const;

    PlayerData* _data = nullptr;
    Engine::WeakRef<PlayerAnimator> _playerAnimator;
    Engine::WeakRef<PathRenderer> _pathRenderer;
    Engine::Rigidbody2D* _rigidbody2D = nullptr;
    Engine::CircleCollider2D* _Collider2D = nullptr;
    Engine::WeakRef<Engine::Camera> _camera;
    // Kept as cells: the search's own nodes are reused by the next search.
    std::vector<GameGridPos> _aStartPath;
    Engine::WeakRef<Engine::Transform> _touchTarget;
    float _lastUpPathTime = 0;
    float _lastRayCheckEnemyTime = 0;
    Engine::Vector3 _lastEnemyPos;
    bool _isMoveing = false;
    bool _isEnterGame = false;
    // The level was won while this player was in it (the full-health task counts only those).
    bool _levelWon = false;
    int _touchHandle = 0;
    int _successHandle = 0;
};

} // namespace RunTime
