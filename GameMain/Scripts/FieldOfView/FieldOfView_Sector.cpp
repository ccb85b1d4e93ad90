/*
 * Draws the guard's view cone as a fan of rays. Each frame LateUpdate calls Redraw, which takes
 * position, facing, reach and angle from the guard's EnemyFov, gets a distance for each rim point
 * from CastOnGrid and hands the points to the renderer that Awake set up. CastOnGrid walks the
 * level grid cell by cell; BlockerInset tells how far a cell is filled, and RayBox finds the exact
 * hit on tiles smaller than their cell. ChangeColor touches only flags and colour, not the shape.
 */
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFov.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace RunTime {

namespace {

// Side of a grid cell in world units: cell 2 covers 8 to 12, so a position of 9 falls in it.
constexpr float kCell = 4.0f;

// How much of a cell a standing tile fills, as the inset of its collider from the cell's edges
// (walls and the door fill it; boxes and chests stand a little inside). Negative: no blocker.
float BlockerInset(const GameGridInfo& cell) {
    // A cell can list several tiles, and the one that fills it most decides: a chest gives 0.5, a
    // box beside it lowers that to 0.2, and a wall ends the search with 0.
    float inset = -1.0f;
    for (int id : cell.TileIdList) {
        if ((id >= 200 && id < 300) || id == static_cast<int>(EntityType::GameStartDoor)) return 0.0f;
        if (id == static_cast<int>(EntityType::SquareBox) || id == static_cast<int>(EntityType::RectangleBox))
            inset = inset < 0 ? 0.2f : std::min(inset, 0.2f);
        else if (id == static_cast<int>(EntityType::DiamondChest) ||
                 id == static_cast<int>(EntityType::LifeChest))
            inset = inset < 0 ? 0.5f : std::min(inset, 0.5f);
    }
    return inset;
}

// Entry distance of the ray into the box [lo, hi], or infinity when it misses.
float RayBox(Engine::Vector2 o, Engine::Vector2 d, Engine::Vector2 lo, Engine::Vector2 hi) {
    // The ray is inside the box where its spans on both axes overlap, from t0 to t1. Starting t0
    // at 0 makes an origin inside the box return 0 and a box behind the ray a miss. From (0, 2)
    // along (1, 0), a box from (4.5, 0.5) to (7.5, 3.5) gives 4.5.
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
    for (int a = 0; a < 2; ++a) {
        // A ray parallel to this axis never crosses its two edges, so it misses unless it already
        // runs between them; this also avoids dividing by nearly zero.
        if (std::fabs(ds[a]) < 1e-8f) {
            if (os[a] < los[a] || os[a] > his[a]) return std::numeric_limits<float>::infinity();
            continue;
        }
        float inv = 1.0f / ds[a];
        float ta = (los[a] - os[a]) * inv, tb = (his[a] - os[a]) * inv;
        // A ray going in the negative direction meets the high edge first.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::numeric_limits<float>::infinity();
    }
    return t0;
}

} // namespace

float FieldOfView_Sector::CastOnGrid(const GameGrid& grid, Engine::Vector2 origin, Engine::Vector2 dir,
                                     float maxDistance) {
    int w = grid.GetLength(0), h = grid.GetLength(1);
    if (w == 0 || h == 0) return maxDistance;
    // Cell walk (Amanatides and Woo) over the 4-unit cells.
    int cx = static_cast<int>(std::floor(origin.x / kCell)),
        cy = static_cast<int>(std::floor(origin.y / kCell));
    int stepX = dir.x > 0 ? 1 : -1, stepY = dir.y > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    float tDeltaX = std::fabs(dir.x) > 1e-8f ? kCell / std::fabs(dir.x) : inf;
    float tDeltaY = std::fabs(dir.y) > 1e-8f ? kCell / std::fabs(dir.y) : inf;
    // Signed way to the first cell border, with the same sign as the direction, so tMax is not
    // negative. From x = 5 along +1 the border at 8 is 3 away and the next ones follow every 4;
    // along -1 the border at 4 is 1 away.
    float nextX = (dir.x > 0 ? (cx + 1) * kCell : cx * kCell) - origin.x;
    float nextY = (dir.y > 0 ? (cy + 1) * kCell : cy * kCell) - origin.y;
    float tMaxX = std::fabs(dir.x) > 1e-8f ? nextX / dir.x : inf;
    float tMaxY = std::fabs(dir.y) > 1e-8f ? nextY / dir.y : inf;
    float tEnter = 0.0f;
    while (tEnter <= maxDistance) {
        // Cells outside the grid block nothing, but the walk goes on, since the ray may still
        // enter the grid.
        if (cx >= 0 && cy >= 0 && cx < w && cy < h) {
            float inset = BlockerInset(grid.At(cx, cy));
            // A full cell is hit at its border. In the starting cell tEnter is still 0, which
            // gives the 0 for an origin inside a wall.
            if (inset == 0.0f) return std::min(tEnter, maxDistance);
            if (inset > 0.0f) {
                Engine::Vector2 lo(cx * kCell + inset, cy * kCell + inset);
                Engine::Vector2 hi((cx + 1) * kCell - inset, (cy + 1) * kCell - inset);
                float t = RayBox(origin, dir, lo, hi);
                // A ray can slip through the gap around a box or chest; RayBox then returns
                // infinity and the walk continues.
                if (t <= maxDistance) return t;
            }
        }
        // Steps over whichever border is nearer, and tEnter becomes the distance at which the next
        // cell is entered.
        if (tMaxX < tMaxY) {
            tEnter = tMaxX;
            tMaxX += tDeltaX;
            cx += stepX;
        } else {
            tEnter = tMaxY;
            tMaxY += tDeltaY;
            cy += stepY;
        }
    }
    return maxDistance;
}

void FieldOfView_Sector::Awake() {
    light = GetComponent<Engine::GeometryRenderer>();
    if (!light) light = gameObject()->AddComponent<Engine::GeometryRenderer>();
    // The rim points are world positions; in local space the guard's own position and turn would
    // be added a second time.
    light->SetUseWorldSpace(true);
    light->SetColor(CurrentColor());
}

void FieldOfView_Sector::ChangeColor(bool state, bool bFollow) {
    _alert = state;
    if (light) light->SetColor(CurrentColor());
    // Kept apart from the colour: AttackStateBase::OnEnter reads it to decide whether to show the
    // found mark.
    curState = bFollow;
}

void FieldOfView_Sector::LateUpdate() {
    Redraw();
}

void FieldOfView_Sector::Redraw() {
    if (!light) return;
    auto* enemy = gameObject()->GetComponentInParent<EnemyBase>();
    auto* fov = enemy ? dynamic_cast<EnemyFov*>(enemy->Fov()) : nullptr;
    if (!fov || !fov->Data() || !enemy->Available()) {
        // Without this the last cone would stay on the floor.
        light->Clear();
        return;
    }
    const GameGrid& grid = TileEntityData::GridMap();
    Engine::Vector3 p = fov->transform()->position();
    Engine::Vector2 origin(p.x, p.y);
    float reach = fov->CheckRange();
    float angle = fov->RayAngle();
    // Centres the cone on the facing: 90 degrees with an angle of 60 runs from 60 to 120.
    float start = fov->transform()->eulerAngles().z - angle / 2.0f;
    // About one rim point per 2.5 degrees keeps wall shadows sharp enough at the cone's reach.
    int segments = std::max(8, static_cast<int>(std::ceil(angle / 2.5f)));
    _rim.clear();
    // The end is included so that both edges of the cone get a point: 60 degrees make 24 segments
    // and 25 points.
    for (int i = 0; i <= segments; ++i) {
        float r =
            (start + angle * static_cast<float>(i) / static_cast<float>(segments)) * Engine::Mathf::Deg2Rad;
        Engine::Vector2 dir(std::cos(r), std::sin(r));
        _rim.push_back(origin + dir * CastOnGrid(grid, origin, dir, reach));
    }
    light->SetMesh(
        Engine::GeometryMesh::Fan(origin, _rim, Engine::Color(1, 1, 1, 1), Engine::Color(1, 1, 1, 0.45f)));
    light->SetColor(CurrentColor());
}

void FieldOfView_Sector::Deserialize(const nlohmann::json& fields) {
    Engine::RenderJson::Read(fields, "default", _default);
    Engine::RenderJson::Read(fields, "change", _change);
}

} // namespace RunTime
