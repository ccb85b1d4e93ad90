#pragma once
// What every guard state asks of a guard beyond its own fields: the one sight test (view-cone
// fan, direct line and two side lines, or the short look of a guard standing in grass), the
// variant for a shot heard nearby, the aiming angle, the two frame-stepped walks along a list of
// points, and a few small geometric helpers. Stateless.
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Routine.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class Transform;
}
namespace Framework {
class EntityLogic;
}

namespace RunTime {

class EnemyBase;

class EnemyExtensions {
public:
    // True when the guard sees its player. isFovCheck: the view cone must see the player first
    // (patrol, chase and search); without it only the lines count (attack).
    static bool IsCheckPlayer(EnemyBase& enemy, int layerMask, bool isFovCheck);
    static bool IsCheckPlayerPro(EnemyBase& enemy, int layerMask, bool isFovCheck);
    // Three rays of 4 units (-30, 0, +30 degrees from the facing) on the default layers.
    static bool InGrassCheckPlayer(EnemyBase& enemy, Engine::Vector2 position);
    // The lines of the sight test without grass or cone: the answer to a shot heard nearby.
    static bool AuxiliaryShootingDetection(EnemyBase& enemy, int layerMask);

    // Degrees about z that turn the guard towards its player; ready: so that the muzzle, not the
    // body centre, lines up.
    static float GetFiringAngle(EnemyBase& enemy, bool ready);
    // Degrees of the direction from p1 to p2 (0 when they coincide).
    static float CalculateAngle(const Engine::Vector3& p1, const Engine::Vector3& p2);

    // Walks the guard's body from the second point on, turning towards each point (turn factor
    // rotation: above 1 the turn ends early), and calls callBack after the last one. With fewer
    // than two points the walk ends on the next frame, never inside the call that started it.
    static Engine::Routine MoveAlongPath(EnemyBase* enemy, std::vector<Engine::Vector3> points,
                                         float moveSpeed, float rotation, std::function<void()> callBack);
    // The same walk moving the transform directly (the tutorial's guard).
    static Engine::Routine MoveAlongPathTran(EnemyBase* enemy, std::vector<Engine::Vector3> points,
                                             float moveSpeed, float rotation, std::function<void()> callBack);

    // Four-way path between two world points as cell centres, the first replaced by start.
    static std::optional<std::vector<Engine::Vector3>> FindAStartPath(EnemyBase& enemy,
                                                                      const Engine::Vector3& start,
                                                                      const Engine::Vector3& end,
                                                                      const GameGrid& grid);
    // Another guard within 4 units straight ahead.
    static bool RayCheckEnemy(EnemyBase& enemy);
    static Engine::Vector2 RotateVector(Engine::Vector2 v, float degrees);
    // The two points beside the player at which lines from the guard graze its collider.
    static bool CalculateTangentPoints(EnemyBase& enemy, Engine::Vector2& t1, Engine::Vector2& t2);

    // The kill sound of the player's skin, when player is the game's player.
    static std::optional<int> PlayerKillSoundId(Framework::EntityLogic* player);
    // True when the first collider a cast met belongs to the player.
    static bool IsPlayerHit(const Engine::Transform* hit);

private:
    // Both walks: the body moved by physics with a spherical turn, or the transform moved
    // directly with a linear turn and each point reached exactly.
    static Engine::Routine Walk(EnemyBase* enemy, std::vector<Engine::Vector3> points, float moveSpeed,
                                float rotation, std::function<void()> callBack, bool byTransform);
    // Steps 5 to 7 of the sight test: the direct line and the two side lines.
    static bool LinesReachPlayer(EnemyBase& enemy, int layerMask, float spreadFactor);
};

} // namespace RunTime
