#include "GameMain/Scripts/Entity/EntityLogic/Weapon/EnemyWeapon.h"
#include "EnemyFixture.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/IWeapon.h"
#include <cmath>

using namespace RunTime;
using Engine::Vector3;

namespace {

class EnemyWeapons : public TestSupport::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildLevel({"...........",   // y 6
                    "...........",   //
                    "...........",   //
                    "....#.b....",   // y 3: a wall (4, 3) and a box (6, 3)
                    "...........",   //
                    "...........",   //
                    "..........."}); // y 0
        PlacePlayer(Centre(10, 6));
        Step(StepsToReady());
    }
    // The weapons measure their interval from game time 0.
    int StepsToReady() { return 150; }
    // Fires one volley of the guard's weapon along angle; returns the bullets it shows.
    std::vector<Bullet*> Volley(EnemyBase* e, float angle) {
        std::size_t before = Bullets().size();
        e->Weapon()->Shoot(angle, e->FirePoint(), e->PopShellPoint());
        Step();
        auto all = Bullets();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    static float Heading(const Bullet* b) { return b->transform()->eulerAngles().z; }
};

TEST_F(EnemyWeapons, OneVolleyPerIntervalWithTheRowsBulletsSpreadAroundTheAim) {
    EnemyBase* shotgun = ShowGuard(403, {4, 0}); // weapon 4: 5 pellets, +-12 degrees, 1.3 s
    auto* weapon = dynamic_cast<EnemyWeapon*>(shotgun->Weapon());
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->Data()->BulletCount(), 5);
    auto first = Volley(shotgun, 180);
    ASSERT_EQ(first.size(), 5u);
    for (auto* b : first) {
        float off = Engine::Mathf::DeltaAngle(180, Heading(b));
        EXPECT_LE(std::fabs(off), 12.0f + 1e-3f);
        EXPECT_FLOAT_EQ(b->Damage(), 1.5f);
    }
    EXPECT_FALSE(Heading(first[0]) == Heading(first[1]) && Heading(first[1]) == Heading(first[2]))
        << "each pellet has its own spread";
    // Within the interval: nothing; after it: the next volley.
    EXPECT_TRUE(Volley(shotgun, 180).empty());
    float fired = weapon->LastFireTime();
    ASSERT_TRUE(StepUntil([&] { return Engine::Time::time() - fired >= 1.3f; }, 200));
    EXPECT_EQ(Volley(shotgun, 180).size(), 5u);
}

TEST_F(EnemyWeapons, EveryKindFiresFromTheMuzzleOfTheGunDrawnInItsHand) {
    // The guns differ in length; each kind's bullets must leave where its own gun ends, and the
    // gun must sit in the right hand, not float before it. (The tutorial guard's toy gun, 408,
    // is placed the same way and never fires in play.)
    MovePlayer(Centre(10, 6));
    for (int tileId = 400; tileId <= 407; ++tileId) {
        EnemyBase* guard = ShowGuard(tileId, {1, 1 + (tileId - 400) % 5});
        Face(guard, 0);
        Engine::Transform* gunAt = guard->FirePoint() ? guard->FirePoint()->parent() : nullptr;
        ASSERT_NE(gunAt, nullptr) << tileId;
        auto* gun = gunAt->gameObject()->GetComponent<Engine::SpriteRenderer>();
        ASSERT_TRUE(StepUntil([&] { return gun->sprite() != nullptr; }, 30)) << tileId;
        Step();
        Engine::Rect hand;
        auto* arm = gunAt->parent()->Find("Body2");
        ASSERT_TRUE(arm && arm->gameObject()->GetComponent<Engine::SpriteRenderer>()->WorldBounds(hand));
        EXPECT_TRUE(hand.Contains({gunAt->position().x, gunAt->position().y})) << tileId << ": the grip";
        auto* weapon = dynamic_cast<EnemyWeapon*>(guard->Weapon());
        ASSERT_NE(weapon, nullptr);
        // A pooled weapon keeps the time of its last volley under another guard.
        auto ready = [&] {
            return Engine::Time::time() - weapon->LastFireTime() >= weapon->Data()->AttackInterval();
        };
        ASSERT_TRUE(StepUntil(ready, 300)) << tileId;
        ASSERT_TRUE(StepUntil([&] { return Bullets().empty(); }, 120)) << "the last kind's bullet is gone";
        Vector3 muzzle = gunAt->position() + gunAt->right() * (gun->drawnSize().x * 0.5f);
        auto shot = Volley(guard, 0);
        ASSERT_FALSE(shot.empty()) << tileId;
        EXPECT_LT(Vector3::Distance(shot[0]->ShowPos, muzzle), 0.01f) << tileId;
        GameEntry::Entity()->HideEntity(guard->Id());
        Step();
    }
}

TEST_F(EnemyWeapons, BulletsStopAtBuildingsAndThePlayerAndPassEverythingElse) {
    EnemyBase* rifle = ShowGuard(401, {0, 3}); // weapon 2: one bullet, damage 2, 50 units/s
    EnemyBase* other = ShowGuard(400, {2, 3}); // a guard in the line of fire
    Face(rifle, 0);
    Face(other, 90);
    Step();
    // Along its row: past the other guard, into the wall at (4, 3).
    auto shot = Volley(rifle, 0);
    ASSERT_EQ(shot.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !shot[0]->Available(); }, 60));
    TestSupport::HitRecorder* wall = walls.at({4, 3});
    ASSERT_EQ(wall->damage.size(), 1u);
    EXPECT_FLOAT_EQ(wall->damage[0], 2.0f);
    // Where the bullet touched it: within the wall's cell (it may have sunk in during a step).
    EXPECT_GE(wall->showPos[0].x, 16.0f);
    EXPECT_LE(wall->showPos[0].x, 20.0f);
    EXPECT_TRUE(other->Available());

    // At the player, from below the box row.
    MovePlayer(Centre(6, 6));
    ShowGuard(400, {6, 5});
    EnemyBase* below = guards.back();
    Step(100);
    auto atPlayer = Volley(below, EnemyExtensions::CalculateAngle(below->FirePoint()->position(),
                                                                  player->transform()->position()));
    ASSERT_EQ(atPlayer.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !atPlayer[0]->Available(); }, 60));
    ASSERT_EQ(player->damage.size(), 1u);
    EXPECT_FLOAT_EQ(player->damage[0], 2.0f);

    // Into the box, from above.
    MovePlayer(Centre(10, 0));
    Step(100);
    auto atBox = Volley(below, EnemyExtensions::CalculateAngle(below->FirePoint()->position(), Centre(6, 3)));
    ASSERT_TRUE(StepUntil([&] { return !atBox[0]->Available(); }, 60));
    EXPECT_EQ(walls.at({6, 3})->damage.size(), 1u);
}

TEST_F(EnemyWeapons, AGatePanelWithoutFeedBackJustStopsTheBullet) {
    EnemyBase* rifle = ShowGuard(401, {0, 1});
    Face(rifle, 0);
    // The gate's panel: a building without IFeedBack of its own.
    auto* panel = app->scene().CreateGameObject("Front Face");
    panel->SetLayer(Engine::LayerMask::NameToLayer("Building"));
    panel->transform()->SetPosition(Centre(5, 1));
    panel->AddComponent<Engine::BoxCollider2D>()->SetSize({0.8f, 4});
    Step();
    auto shot = Volley(rifle, 0);
    ASSERT_EQ(shot.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !shot[0]->Available(); }, 60));
    EXPECT_LT(shot[0]->transform()->position().x, Centre(6, 1).x);
}

TEST_F(EnemyWeapons, ABulletThatLeavesTheLevelIsHidden) {
    EnemyBase* rifle = ShowGuard(401, {1, 0});
    Face(rifle, -90);
    Step();
    auto shot = Volley(rifle, -90); // straight off the bottom edge
    ASSERT_EQ(shot.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !shot[0]->Available(); }, 60));
    EXPECT_TRUE(player->damage.empty());
}

TEST_F(EnemyWeapons, EachVolleyEjectsOneShell) {
    EnemyBase* shotgun = ShowGuard(403, {4, 0});
    auto* group = GameEntry::Entity()->GetEntityGroup("Bullet");
    std::size_t before = group->EntityCount();
    ASSERT_EQ(Volley(shotgun, 180).size(), 5u);
    EXPECT_EQ(group->EntityCount() - before, 6u) << "five pellets and a shell";
}

class EnemyWeaponsWithoutBulletRows : public TestSupport::EnemyFixture {
protected:
    void SetUp() override {
        loadBulletTables = false;
        EnemyFixture::SetUp();
        BuildLevel({"....", "....", "...."});
        PlacePlayer(Centre(3, 2));
        Step(150);
    }
};

TEST_F(EnemyWeaponsWithoutBulletRows, TheWeaponSaysSoOnceAndFiresNothing) {
    EnemyBase* pistol = ShowGuard(400, {0, 0});
    EXPECT_TRUE(log.ContainsError("EnemyWeapon row 1: no Bullet row 1"));
    pistol->Weapon()->Shoot(0.0f, pistol->FirePoint(), pistol->PopShellPoint());
    Step(2);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(GameEntry::Entity()->GetEntityGroup("Bullet")->EntityCount(), 0u);
}

} // namespace
