/*
 * Gives the guards' states their sight tests, aiming angles and walk routines. Sight runs from
 * IsCheckPlayer through either the short grass rays or the field of view, and then through
 * LinesReachPlayer, which wants a clear corridor and not just one free line. Walking takes points,
 * for instance from FindAStartPath, and feeds them to Walk, which both public move routines share.
 * Angles are in degrees, counterclockwise from the x axis, and the code works in the xy plane.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IFov.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <cmath>

namespace RunTime {

using Engine::Physics2D;
using Engine::Vector2;
using Engine::Vector3;

namespace {

Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}

// Vectors too short to have a direction give zero, which avoids a division by zero when two
// positions coincide.
Vector2 NormalizedOrZero(Vector2 v) {
    float len = v.magnitude();
    return len < 0.00001f ? Vector2::zero() : v / len;
}

// The guard's facing: its local x axis, in the plane.
Vector2 Facing(const EnemyBase& enemy) {
    return NormalizedOrZero(XY(enemy.transform()->right()));
}

} // namespace

// A null player fails the cast as well, so Die can pass Player() unchecked and simply plays no
// sound.
std::optional<int> EnemyExtensions::PlayerKillSoundId(Framework::EntityLogic* player) {
    auto* p = dynamic_cast<Player*>(player);
    if (!p) return std::nullopt;
    return p->KillSoundId();
}

bool EnemyExtensions::IsPlayerHit(const Engine::Transform* hit) {
    return hit && hit->gameObject()->CompareTag("Player");
}

// With isFovCheck the player must also be inside the view cone; without it, facing does not matter
// and an unobstructed corridor is enough.
bool EnemyExtensions::IsCheckPlayer(EnemyBase& enemy, int layerMask, bool isFovCheck) {
    if (!enemy.Player()) return false;
    Vector2 e = XY(enemy.transform()->position());
    if (isFovCheck) {
        // A guard standing in grass looks only a short way, through whatever lies between: the
        // grass hides it, and it sees what comes close. Intended.
        const GameGrid& grid = TileEntityData::GridMap();
        GameGridPos cell = UniversalExtension::WorldPosToGridPos(e);
        // The bounds test comes first because At needs a valid cell; a guard off the grid goes on
        // to the normal cone check.
        if (grid.Contains(cell.x, cell.y) &&
            grid.At(cell.x, cell.y).HasTile(static_cast<int>(EntityType::Grass)))
            return InGrassCheckPlayer(enemy, e);
        IFov* fov = enemy.Fov();
        // No field of view attached yet: the guard sees nothing.
        if (!fov || !fov->RayCheckPlayer(layerMask)) return false;
    }
    return LinesReachPlayer(enemy, layerMask, isFovCheck ? 8.0f : 6.0f);
}

bool EnemyExtensions::IsCheckPlayerPro(EnemyBase& enemy, int layerMask, bool isFovCheck) {
    return IsCheckPlayer(enemy, layerMask, isFovCheck);
}

// Needs a player, which the callers have checked. The mask must contain the player's layer, since
// the direct line has to end on the player and a line that hits nothing counts as blocked.
bool EnemyExtensions::LinesReachPlayer(EnemyBase& enemy, int layerMask, float spreadFactor) {
    Vector2 e = XY(enemy.transform()->position());
    Vector2 p = XY(enemy.Player()->transform()->position());
    Engine::RaycastHit2D direct = Physics2D::Linecast(e, p, layerMask);
    if (!direct || !IsPlayerHit(direct.collider->transform())) return false;
    float d = (p - e).magnitude();
    // The side lines open wider the closer the player is: with factor 8 they stand 4 degrees off
    // at distance 10, and from 20 on they fall together with the direct line.
    float spread = Engine::Mathf::Clamp01(1.0f - d / 20.0f) * spreadFactor;
    Vector2 u = NormalizedOrZero(p - e);
    for (float side : {-spread, spread}) {
        Engine::RaycastHit2D hit = Physics2D::Linecast(e, e + RotateVector(u, side) * d, layerMask);
        // A side line may pass the player and hit nothing; only an obstacle on it blocks the view.
        if (hit && !IsPlayerHit(hit.collider->transform())) return false;
    }
    return true;
}

bool EnemyExtensions::InGrassCheckPlayer(EnemyBase& enemy, Vector2 position) {
    Vector2 facing = Facing(enemy);
    // Three rays around the facing, 4 units long. RaycastAll reports everything along a ray, so an
    // obstacle in front of the player does not hide it.
    for (float angle : {-30.0f, 0.0f, 30.0f}) {
        for (const auto& hit : Physics2D::RaycastAll(position, RotateVector(facing, angle), 4.0f))
            if (IsPlayerHit(hit.collider->transform())) return true;
    }
    return false;
}

// Skips the cone and the grass rule, so it tells whether a shot has room and not whether the guard
// notices the player.
bool EnemyExtensions::AuxiliaryShootingDetection(EnemyBase& enemy, int layerMask) {
    if (!enemy.Player()) return false;
    return LinesReachPlayer(enemy, layerMask, 8.0f);
}

// Returns the rotation that aims at the player, or the present one when there is no player. When
// ready it allows for the muzzle sitting beside the centre: with rotation 90, muzzle bearing 100
// and player bearing 90 the result is 80, which brings the muzzle's bearing to 90.
float EnemyExtensions::GetFiringAngle(EnemyBase& enemy, bool ready) {
    if (!enemy.Player()) return enemy.transform()->eulerAngles().z;
    Vector3 e = enemy.transform()->position();
    Vector3 p = enemy.Player()->transform()->position();
    float a1 = CalculateAngle({e.x, e.y, 0}, {p.x, p.y, 0});
    Engine::Transform* firePoint = enemy.FirePoint();
    if (!ready || !firePoint) return a1;
    float a2 = CalculateAngle(e, firePoint->position());
    return a1 + enemy.transform()->eulerAngles().z - a2;
}

// The result lies between -180 and 180: from (0,0) to (1,1) gives 45. Coinciding points give 0.
float EnemyExtensions::CalculateAngle(const Vector3& p1, const Vector3& p2) {
    Vector3 d = p2 - p1;
    if (d.magnitude() < 0.00001f) return 0.0f;
    d = d.normalized();
    return std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg;
}

Engine::Routine EnemyExtensions::MoveAlongPath(EnemyBase* enemy, std::vector<Vector3> points, float moveSpeed,
                                               float rotation, std::function<void()> callBack) {
    return Walk(enemy, std::move(points), moveSpeed, rotation, std::move(callBack), false);
}

Engine::Routine EnemyExtensions::MoveAlongPathTran(EnemyBase* enemy, std::vector<Vector3> points,
                                                   float moveSpeed, float rotation,
                                                   std::function<void()> callBack) {
    return Walk(enemy, std::move(points), moveSpeed, rotation, std::move(callBack), true);
}

// Walks leg by leg from where the guard stands, so points[0] is never a target. byTransform writes
// the transform directly; otherwise the rigid body is moved if there is one. The callback runs
// last, and stopping the routine early means it does not run.
Engine::Routine EnemyExtensions::Walk(EnemyBase* enemy, std::vector<Vector3> points, float moveSpeed,
                                      float rotation, std::function<void()> callBack, bool byTransform) {
    if (points.size() < 2) {
        // Nothing to walk: end on the next frame so that a caller planning again from the
        // callback does not recurse.
        co_await Engine::NextFrame();
        if (callBack) callBack();
        co_return;
    }
    Engine::Transform* self = enemy->transform();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 point = points[i];
        // Three units at speed 2 take 1.5 seconds. A speed of zero or less gives 0, which skips
        // the leg's loop.
        float duration = moveSpeed > 0 ? Vector3::Distance(self->position(), point) / moveSpeed : 0.0f;
        Vector3 start = self->localPosition();
        Engine::Quaternion startRotation = self->localRotation();
        Engine::Quaternion target = Engine::Quaternion::Euler(0, 0, CalculateAngle(start, point));
        float elapsed = 0;
        while (elapsed < duration) {
            float t = elapsed / duration;
            if (byTransform) {
                self->SetLocalPosition(Vector3::Lerp(start, point, Engine::Mathf::Clamp01(t)));
                // rotation speeds up the turn relative to the move: at 4 the factor reaches 1
                // after a quarter of the leg.
                self->SetLocalRotation(Engine::Quaternion::Lerp(startRotation, target, t * rotation));
            } else {
                Vector2 at = Vector2::Lerp(XY(start), XY(point), Engine::Mathf::Clamp01(t));
                if (auto* body = enemy->Rigidbody2D())
                    body->MovePosition(at);
                else
                    self->SetPosition({at.x, at.y, start.z});
                self->SetLocalRotation(Engine::Quaternion::Slerp(startRotation, target, t * rotation));
            }
            elapsed += Engine::Time::deltaTime();
            co_await Engine::NextFrame();
        }
        // The loop stops at the last step before the end of the leg, so the exact point and
        // heading are set here and errors do not add up over the legs.
        if (byTransform) {
            self->SetLocalPosition(point);
            self->SetLocalRotation(target);
        }
    }
    // In this mode legs are not snapped one by one; only the end of the walk is put exactly on the
    // last point, with the guard's own z kept.
    if (!byTransform) {
        const Vector3 last = points.back();
        self->SetPosition({last.x, last.y, self->position().z});
    }
    if (callBack) callBack();
}

// Plans over grid cells and returns their points, or nothing when no path exists or start and end
// share a cell. The first point is replaced by the true start, so the path begins at the guard and
// not at its cell's centre.
std::optional<std::vector<Vector3>>
EnemyExtensions::FindAStartPath(EnemyBase&, const Vector3& start, const Vector3& end, const GameGrid& grid) {
    auto path = AStart::FindPathFormFour(UniversalExtension::WorldPosToGridPos(start),
                                         UniversalExtension::WorldPosToGridPos(end), grid);
    if (!path || path->size() < 2) return std::nullopt;
    auto points = UniversalExtension::APathToVector3(&*path);
    if (!points || points->size() < 2) return std::nullopt;
    (*points)[0] = start;
    return points;
}

// Looks 4 units ahead for another guard. The line begins inside the guard itself, so its own
// collider has to be passed over.
bool EnemyExtensions::RayCheckEnemy(EnemyBase& enemy) {
    Vector2 e = XY(enemy.transform()->position());
    for (const auto& hit : Physics2D::LinecastAll(e, e + Facing(enemy) * 4.0f)) {
        Engine::GameObject* go = hit.collider->gameObject();
        if (go->CompareTag("Enemy") && go->GetComponent<EnemyBase>() != &enemy) return true;
    }
    return false;
}

// Positive degrees turn counterclockwise: (1,0) by 90 gives (0,1).
Vector2 EnemyExtensions::RotateVector(Vector2 v, float degrees) {
    float r = degrees * Engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// On false both points are zero and must not be used.
bool EnemyExtensions::CalculateTangentPoints(EnemyBase& enemy, Vector2& t1, Vector2& t2) {
    t1 = Vector2::zero();
    t2 = Vector2::zero();
    if (!enemy.Player()) return false;
    float radius = 0.0f;
    if (auto* p = dynamic_cast<Player*>(enemy.Player()))
        radius = p->CollisionRadius;
    else if (auto* circle = enemy.Player()->GetComponent<Engine::CircleCollider2D>())
        radius = circle->radius();
    Vector2 player = XY(enemy.Player()->transform()->position());
    Vector2 d = player - XY(enemy.transform()->position());
    float b = d.magnitude();
    float c = 2.0f * radius - 0.4f;
    // Keeps the square root below from going negative and the division from meeting a zero
    // distance.
    if (b < c || b <= 0) return false;
    Vector2 u = d / b;
    Vector2 n(-u.y, u.x);
    float s = std::sqrt(b * b - c * c);
    // Both points lie on the far side of the player, mirrored across the line of sight. As s and c
    // are the legs of a right triangle with hypotenuse b, each is b away from the player: b = 5
    // and c = 3 give 4 along the line and 3 to either side.
    t1 = player + u * s + n * c;
    t2 = player + u * s - n * c;
    return true;
}

} // namespace RunTime
