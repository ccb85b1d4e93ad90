#include "EnemyFixture.h"
#include "Engine/Physics/Physics2D.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFov.h"
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"
#include <cmath>

using namespace RunTime;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class EnemySight : public TestSupport::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildLevel({".............", // y 10
                    ".............", //
                    ".....b.......", // y 8: a box north of the guard
                    ".............", //
                    ".............", //
                    "..g.....#....", // y 5: grass west, a wall east of the guard at (5, 5)
                    ".............", //
                    ".............", //
                    ".............", //
                    "..........g#.", // y 1: a guard in grass beside a wall
                    "............."});
        guard = ShowGuard(400, {5, 5});
        inGrass = ShowGuard(400, {10, 1});
        PlacePlayer(Centre(0, 10));
        Step();
    }
    static Vector3 Around(Vector3 from, float degrees, float distance) {
        float r = degrees * Engine::Mathf::Deg2Rad;
        return from + Vector3(std::cos(r), std::sin(r), 0) * distance;
    }
    bool Patrol(EnemyBase* e) { return EnemyExtensions::IsCheckPlayer(*e, e->CheckLayer, true); }
    bool Attack(EnemyBase* e) {
        return EnemyExtensions::IsCheckPlayer(
            *e, Constant::Layer::PlayerLayerId | Constant::Layer::BuildingLayerId, false);
    }
    EnemyBase* guard = nullptr;
    EnemyBase* inGrass = nullptr;
};

TEST_F(EnemySight, WhatAGuardSeesInPatrolAndInAttack) {
    const Vector3 g = Centre(5, 5); // (22, 22); the normal cone: 60 degrees, 16 units
    struct Case {
        const char* what;
        float facing;
        Vector3 player;
        bool patrol, attack;
    } cases[] = {
        {"in front within range", 270, Centre(5, 2), true, true},
        {"behind", 90, Centre(5, 2), false, true},
        {"beyond the cone's reach", 270, Centre(5, 0), false, true},
        {"behind a wall", 0, Centre(9, 5), false, false},
        {"behind a box", 90, Centre(5, 9), false, false},
        {"in grass", 180, Centre(2, 5), false, true},
        {"just inside the cone's edge", 270, Around(g, 270 + 28, 10), true, true},
        {"outside the cone's edge", 270, Around(g, 270 + 42, 10), false, true},
        // The direct line clears the wall's top edge; the side line, spread a degree or so at
        // this distance, does not.
        {"a side line grazes a wall", 0, Vector3(38, 25.4f, 0), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Face(guard, c.facing);
        MovePlayer(c.player);
        EXPECT_EQ(Patrol(guard), c.patrol);
        EXPECT_EQ(Attack(guard), c.attack);
    }
}

TEST_F(EnemySight, AGuardInGrassLooksOnlyAShortWayButThroughWalls) {
    Face(inGrass, 0);
    // Inside the wall's cell, 3.5 units ahead: the short look goes through the wall.
    MovePlayer(Centre(10, 1) + Vector3(3.5f, 0, 0));
    EXPECT_TRUE(Patrol(inGrass));
    // 30 degrees to the side, still within 4 units.
    MovePlayer(Around(Centre(10, 1), 30, 3));
    EXPECT_TRUE(Patrol(inGrass));
    // 8 units ahead on open floor: well inside its cone, but the cone is not used in grass.
    Face(inGrass, 180);
    MovePlayer(Centre(8, 1));
    EXPECT_FALSE(Patrol(inGrass));
    EXPECT_TRUE(Attack(inGrass)) << "the attack test does not look at grass";
}

TEST_F(EnemySight, NoPlayerOrNoFieldOfViewSeesNothing) {
    Face(guard, 270);
    MovePlayer(Centre(5, 2));
    ASSERT_TRUE(Patrol(guard));
    guard->SetPlayer(nullptr);
    EXPECT_FALSE(Patrol(guard));
    EXPECT_FALSE(Attack(guard));
    guard->SetPlayer(player);
    // The field of view leaves: the cone test cannot pass, the attack test does not need it.
    auto* fov = dynamic_cast<EnemyFov*>(guard->Fov());
    ASSERT_NE(fov, nullptr);
    GameEntry::Entity()->HideEntity(fov);
    EXPECT_EQ(guard->Fov(), nullptr);
    EXPECT_FALSE(Patrol(guard));
    EXPECT_TRUE(Attack(guard));
}

TEST_F(EnemySight, TheFanHasRayCountPlusOneRaysAcrossItsAngle) {
    auto* fov = dynamic_cast<EnemyFov*>(guard->Fov());
    ASSERT_NE(fov, nullptr);
    EXPECT_FLOAT_EQ(fov->CheckRange(), 16.0f);
    EXPECT_FLOAT_EQ(guard->CheckRange(), 16.0f);
    // 8 rays over 60 degrees: the outermost go at exactly +-30. A small target far out at 30
    // degrees is met; at 36 (6 degrees beyond the last ray, wider than the target) it is not.
    Face(guard, 270);
    for (auto [angle, seen] : {std::pair{30.0f, true}, {-30.0f, true}, {36.0f, false}}) {
        MovePlayer(Around(Centre(5, 5), 270 + angle, 14.5f));
        EXPECT_EQ(fov->RayCheckPlayer(guard->CheckLayer), seen) << angle;
    }
}

TEST_F(EnemySight, TheFloorConeStopsWhereWallsBoxesAndTheDoorStand) {
    const GameGrid& grid = TileEntityData::GridMap();
    const Vector2 g(22, 22);
    struct Case {
        Vector2 dir;
        float reach, expected;
    } cases[] = {
        {{1, 0}, 16, 10},    // the wall at (8, 5) begins at x = 32
        {{0, 1}, 16, 10.2f}, // the box at (5, 8) stands 0.2 inside its cell
        {{-1, 0}, 16, 16},   // grass does not cut the floor cone
        {{0, -1}, 30, 30},   // open floor to the level's edge and past it: the full reach
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FieldOfView_Sector::CastOnGrid(grid, g, c.dir, c.reach), c.expected, 1e-4f)
            << c.dir.x << c.dir.y;
    // The same first hits as the physics world's, on rays in every direction.
    for (int i = 0; i < 72; ++i) {
        float r = static_cast<float>(i) * 5.0f * Engine::Mathf::Deg2Rad;
        Vector2 dir(std::cos(r), std::sin(r));
        auto hit = Engine::Physics2D::Raycast(g, dir, 16, Constant::Layer::BuildingLayerId);
        float physics = hit ? hit.distance : 16.0f;
        EXPECT_NEAR(FieldOfView_Sector::CastOnGrid(grid, g, dir, 16), physics, 1e-3f) << i * 5;
    }
}

TEST_F(EnemySight, AimingTurnsTheMuzzleOntoThePlayer) {
    EXPECT_FLOAT_EQ(EnemyExtensions::CalculateAngle({0, 0, 0}, {0, 0, 0}), 0);
    EXPECT_NEAR(EnemyExtensions::CalculateAngle({1, 1, 0}, {1, 3, 0}), 90, 1e-4);
    Vector2 v = EnemyExtensions::RotateVector({1, 0}, 90);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    // The muzzle sits off the body's centre line: turning by the ready angle puts it, not the
    // body's facing, on the line from the guard to the player.
    Face(guard, 0);
    MovePlayer(Centre(5, 1));
    for (int i = 0; i < 3; ++i) {
        Face(guard, EnemyExtensions::GetFiringAngle(*guard, true));
        Step(); // let the body follow
    }
    Vector3 centre = guard->transform()->position();
    float toMuzzle = EnemyExtensions::CalculateAngle(centre, guard->FirePoint()->position());
    float toPlayer = EnemyExtensions::CalculateAngle(centre, player->transform()->position());
    EXPECT_NEAR(toMuzzle, toPlayer, 0.5f);
    EXPECT_GT(std::fabs(Engine::Mathf::DeltaAngle(guard->transform()->eulerAngles().z, toPlayer)), 10.0f)
        << "the body itself looks past the player";
    EXPECT_NEAR(EnemyExtensions::GetFiringAngle(*guard, false), -90, 1e-3);
}

} // namespace
