/*
 * Plays fights in a small walled room and checks what they do to the player: its kill ray against
 * guards, the push back from shields and bullets, damage, pickups and death. A test builds the
 * room, lets the player enter, places guards or bullets by cell or by exact offset, and then steps
 * the game so that movement, pushes and fired events take effect. Results are read from the
 * player, the shared level data, the guard's kill count and the events the fixture records. Tests
 * that loop over cases call TearDown and SetUp themselves, so that each case begins with a new
 * game.
 */
#include "Engine/Render/SpriteRenderer.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "PlayerFixture.h"

using namespace RunTime;
using Engine::Vector3;
using TestSupport::GuardStandIn;

namespace {

class PlayerCombat : public TestSupport::PlayerFixture {
protected:
    // The player walked in and stopped once, so step-backs apply.
    Player* EnterAndSettle() {
        Player* p = EnterPlayer();
        if (!p) return nullptr;
        TouchCell({4, 3});
        StepUntil([&] { return !p->IsMoving(); }, 300);
        return p;
    }
};

// Listed from the top down, with cells 4 units wide. The player enters through the door column
// onto (4, 2), whose centre is (18, 10). The side walls end at x = 4 and begin again at x = 32,
// and the bottom row is open floor at the edge of the grid.
const std::vector<std::string> kRoom = {
    "#########", // y = 7
    "#.......#", // y = 6
    "#.......#", // y = 5
    "#.......#", // y = 4
    "#.......#", // y = 3
    "#.......#", // y = 2
    "#...D...#", // y = 1
    ".........", // y = 0
};

} // namespace

TEST_F(PlayerCombat, TheKillRayKillsFromBehindAndAShieldStopsItFromTheFront) {
    struct Case {
        const char* what;
        int tileId;
        // Degrees counted from the right: 0 looks along +x, away from the player, and 180 looks
        // back at it.
        float guardFacing; // the player comes from the left
        bool killed;
    } cases[] = {
        {"plain guard facing away", 400, 0, true},
        {"plain guard facing the player", 400, 180, true},
        {"shield facing away", 405, 0, true},
        {"shield facing the player", 405, 180, false},
        {"shield sniper facing the player", 407, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already called SetUp once for the whole test, so that game is
        // closed before each case opens its own.
        TearDown();
        SetUp();
        BuildLevel(kRoom);
        Player* p = EnterPlayer();
        ASSERT_NE(p, nullptr);
        GuardStandIn* guard = ShowGuard({7, 2}, c.tileId, c.guardFacing);
        ASSERT_NE(guard, nullptr);
        // Kept apart from the guard, because the checks after the fight ask by id whether the
        // entity still exists.
        const int guardId = guard->Id();
        TouchCell({7, 2}); // selects the guard; the player follows it
        Step();
        ASSERT_FALSE(selections.empty());
        EXPECT_EQ(selections.back(), std::optional<int>(guardId));
        // Ends in one of two ways: the guard is killed, or the player stands still and has dropped
        // its target. The second is how a shield shows, so neither outcome has to use up the 300
        // steps.
        StepUntil([&] { return guard->kills > 0 || (!p->IsMoving() && p->TouchTarget() == nullptr); }, 300);
        if (c.killed) {
            EXPECT_EQ(guard->kills, 1);
            EXPECT_FALSE(GameEntry::Entity()->HasEntity(guardId));
        } else {
            EXPECT_EQ(guard->kills, 0);
            // The guard is on the right, so the push goes left: 3 units from this spot, with 0.3
            // allowed for what the physics adds or takes.
            const float stoppedAt = p->transform()->position().x;
            Step(6); // the push is carried out by the physics step
            EXPECT_EQ(p->TouchTarget(), nullptr);
            EXPECT_FALSE(p->IsMoving());
            EXPECT_NEAR(p->transform()->position().x, stoppedAt - 3, 0.3);
            EXPECT_TRUE(GameEntry::Entity()->HasEntity(guardId));
            ASSERT_FALSE(selections.empty());
            // The last selection event carries no id, which means the guard was also deselected
            // when the shield stopped the attack.
            EXPECT_FALSE(selections.back().has_value());
        }
    }
}

TEST_F(PlayerCombat, TheKillRayReachesOnlyStraightAhead) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // The player faces up after its entrance; one guard beside it, one 5 units ahead.
    GuardStandIn* beside = ShowGuard({5, 2});
    GuardStandIn* far = ShowGuard({4, 3});
    // Cells are 4 units apart, too coarse to probe the reach, so the guard is moved to an exact
    // distance from the player.
    far->transform()->SetPosition(p->transform()->position() + Vector3(0, 5, 0));
    Step(60);
    EXPECT_EQ(beside->kills, 0);
    EXPECT_EQ(far->kills, 0);
    // The same guard dies at 3.5 units after standing unharmed at 5, so the reach of the ray lies
    // between the two. The guard one cell to the right is spared throughout.
    far->transform()->SetPosition(p->transform()->position() + Vector3(0, 3.5f, 0));
    Step(30);
    EXPECT_EQ(far->kills, 1);
    EXPECT_EQ(beside->kills, 0);
}

TEST_F(PlayerCombat, TheShieldPushNeverEndsInsideAWall) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    TouchCell({1, 2});
    ASSERT_TRUE(StepUntil([&] { return !p->IsMoving(); }, 600));
    // The player stands around x = 6 and the guard around x = 10, facing it. A full push of 3 from
    // x = 6 would end at x = 3, inside the wall that reaches to x = 4.
    GuardStandIn* guard = ShowGuard({2, 2}, 406, 180);
    ASSERT_NE(guard, nullptr);
    TouchCell({2, 2});
    ASSERT_TRUE(StepUntil([&] { return p->TouchTarget() == nullptr && !p->IsMoving(); }, 300));
    Step(10);
    EXPECT_EQ(guard->kills, 0);
    // The wall cell (0, 2) ends at x = 4; the body stays out of it and inside the grid.
    const Vector3 at = p->transform()->position();
    // The centre has to stay a whole collision radius away from the wall; 0.05 is the slack for
    // the physics.
    EXPECT_GE(at.x, 4 + p->CollisionRadius - 0.05f);
    const GameGridPos cell = CellOf(p->transform());
    EXPECT_TRUE(GameData::transientData().GridMap.At(cell.x, cell.y).CanWalk());
}

TEST_F(PlayerCombat, TheShieldPushStopsAtTheEdgeOfTheGrid) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // The bottom row is open floor with nothing below it: a push off it would leave the grid.
    TouchCell({2, 0});
    ASSERT_TRUE(StepUntil([&] { return !p->IsMoving(); }, 600));
    ASSERT_EQ(CellOf(p->transform()), (GameGridPos{2, 0}));
    // A shielded guard steps in front of it, facing it: the player is pushed straight down.
    p->transform()->SetRotation(Engine::Quaternion::Euler(0, 0, 90));
    GuardStandIn* guard = ShowGuard({2, 1}, 405, 270);
    ASSERT_NE(guard, nullptr);
    // No cell is touched in this part: the player already faces up, and a guard 3 units ahead is
    // within its ray. From the cell centre at y = 2 a full push of 3 would end at y = -1, off the
    // grid.
    guard->transform()->SetPosition(p->transform()->position() + Vector3(0, 3, 0));
    Step(10);
    EXPECT_EQ(guard->kills, 0);
    EXPECT_GE(p->transform()->position().y, 0.0f);
    EXPECT_EQ(CellOf(p->transform()).y, 0);
}

// Follows one player from 10 health through hits of 2, 3, 5 and 1: 8, 5, 0, then dead. A push
// needs a player that has stopped moving and a bullet from some distance away.
TEST_F(PlayerCombat, BulletsHurtTintAndPushAndBelowZeroKill) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_FLOAT_EQ(p->MaxHp, 10); // the first skin
    const Vector3 start = p->transform()->position();

    // Still "moving" after the entrance: hurt, but not pushed.
    Hit(p, MakeBullet(start + Vector3(3, 0, 0), start + Vector3(1.2f, 0, 0), 2));
    EXPECT_FLOAT_EQ(p->CurHp, 8);
    // Waits as many steps as the later push checks do, so that a push, if there were one, would
    // have shown.
    Step(6);
    EXPECT_NEAR(p->transform()->position().x, start.x, 1e-3);
    auto* renderer = p->Animator()->gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    // Green follows the share of health left, 8 of 10 here, while red stays full, so the body
    // turns redder with each hit.
    EXPECT_NEAR(renderer->color().g, 0.8f, 1e-4);
    EXPECT_NEAR(renderer->color().r, 1.0f, 1e-4);

    // Walking one cell and stopping ends the moving state left from the entrance; only from here
    // on can a bullet push.
    TouchCell({4, 3});
    ASSERT_TRUE(StepUntil([&] { return !p->IsMoving(); }, 300));
    const Vector3 here = p->transform()->position();
    // From the right, 3 units out: pushed 1 unit left.
    Hit(p, MakeBullet(here + Vector3(3, 0, 0), here + Vector3(1.2f, 0, 0), 3));
    Step(6);
    EXPECT_NEAR(p->transform()->position().x, here.x - 1, 0.05);
    EXPECT_FLOAT_EQ(p->CurHp, 5);
    // Point blank (the bullet's body within the collider): hurt, not pushed.
    const Vector3 there = p->transform()->position();
    Hit(p, MakeBullet(there + Vector3(0.5f, 0, 0), there + Vector3(0.5f, 0, 0), 5));
    Step(6);
    EXPECT_NEAR(p->transform()->position().x, there.x, 0.05);
    // Exactly 0 lives on; the next hit kills.
    EXPECT_FLOAT_EQ(p->CurHp, 0);
    EXPECT_TRUE(PlayerShown());
    EXPECT_EQ(Fired<PlayerDeathEventArgs>(), 0);
    // Health goes from 0 to -1. Death needs a value below zero, which is why the hit before this
    // one left the player standing.
    Hit(p, MakeBullet(there + Vector3(3, 0, 0), there + Vector3(1.2f, 0, 0), 1));
    Step();
    EXPECT_FALSE(PlayerShown());
    EXPECT_EQ(Fired<PlayerDeathEventArgs>(), 1);
    // The shared level data must let go of the player too, or other code would go on using a
    // hidden one.
    EXPECT_EQ(GameData::transientData().Player.Get(), nullptr);
}

TEST_F(PlayerCombat, PickupsRaiseTheLevelCounts) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    auto& level = GameData::transientData();
    Pickup(p, "Gem");
    Pickup(p, "GoldenKey");
    // An unknown name must change no count and raise no event, which the totals below confirm.
    Pickup(p, "Nothing");
    Step();
    EXPECT_EQ(level.GemCount, 4);
    EXPECT_EQ(level.KeyCount, 1);
    EXPECT_EQ(Fired<TaskCollectGemEventArgs>(), 1);
    EXPECT_EQ(Fired<TaskCollectKeyEventArgs>(), 1);
    // A life ball at full health changes nothing; after damage it heals 5, up to the maximum.
    Pickup(p, "LifeBall");
    EXPECT_FLOAT_EQ(p->CurHp, p->MaxHp);
    // Health goes from 10 to 3, then 8 with the first ball; the second would make 13 and is held
    // at 10. The tint is back to full green at the end.
    auto* b = MakeBullet(p->transform()->position(), p->transform()->position(), 7);
    Hit(p, b);
    Pickup(p, "LifeBall");
    EXPECT_FLOAT_EQ(p->CurHp, 8);
    Pickup(p, "LifeBall");
    EXPECT_FLOAT_EQ(p->CurHp, 10);
    auto* renderer = p->Animator()->gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    EXPECT_NEAR(renderer->color().g, 1.0f, 1e-4);
}

TEST_F(PlayerCombat, DeathDropsGemsAndKeysOnItsCell) {
    struct Case {
        // One gem entity stands for 4 gems and a remainder is lost: 3 gives none, 4 gives one, 10
        // gives two. Keys drop one for one.
        int gems, keys, gemEntities;
    } cases[] = {{3, 0, 0}, {10, 2, 2}, {4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, " << c.keys << " keys");
        TearDown();
        SetUp();
        BuildLevel(kRoom);
        Player* p = EnterPlayer();
        ASSERT_NE(p, nullptr);
        auto& level = GameData::transientData();
        level.GemCount = c.gems;
        level.KeyCount = c.keys;
        // Read before the death, because the player is hidden afterwards and its position can no
        // longer be relied on.
        const GameGridPos cell = CellOf(p->transform());
        // Ends the player's life without a bullet, so the drop does not depend on how it dies.
        p->CountdownEnds();
        Step(2);
        EXPECT_FALSE(PlayerShown());
        EXPECT_EQ(level.GemCount, 0);
        EXPECT_EQ(level.KeyCount, 0);
        int gems = 0, keys = 0;
        for (Framework::EntityLogic* e : GameEntry::Entity()->GetEntityGroup("Props")->GetAllEntities()) {
            if (e->EntityAssetName() == Constant::Setting::GemAssetPath) ++gems;
            if (e->EntityAssetName() == Constant::Setting::KeyAssetPath) {
                ++keys;
                // Only keys are held to the exact cell; gems are just counted.
                EXPECT_EQ(CellOf(e->transform()), cell);
            }
        }
        EXPECT_EQ(gems, c.gemEntities);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(PlayerCombat, TheFullHealthTaskCountsOnlyALevelWonAtFullHealth) {
    enum class End { WonFull, WonHurt, Countdown, Reset, NoSkin };
    struct Case {
        const char* what;
        End end;
        int fired;
    } cases[] = {
        {"won at full health", End::WonFull, 1},        {"won after damage", End::WonHurt, 0},
        {"lost by the count-down", End::Countdown, 0},  {"back to the menu", End::Reset, 0},
        {"a body that never attached", End::NoSkin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        BuildLevel(kRoom);
        std::string skinName;
        // The row itself is changed, so it has to happen before the player is shown, and the old
        // name is put back at the end of the case for whoever reads the row next.
        auto* row = const_cast<DRPlayerSkin*>(Row<DRPlayerSkin>(0));
        if (c.end == End::NoSkin) {
            skinName = row->SkinAssetName;
            row->SkinAssetName = "NoSuchSkin";
        }
        Player* p = c.end == End::NoSkin ? ShowPlayer() : EnterPlayer();
        ASSERT_NE(p, nullptr);
        if (c.end == End::NoSkin) {
            // Gives a body ample time to arrive, so the missing animator means it never will.
            Step(60);
            EXPECT_EQ(p->Animator(), nullptr);
        }
        if (c.end == End::WonHurt)
            Hit(p, MakeBullet(p->transform()->position(), p->transform()->position(), 1));
        if (c.end == End::Countdown) {
            bool called = false;
            p->CountdownEnds([&] { called = true; });
            // Checked without a step in between: the callback runs inside CountdownEnds.
            EXPECT_TRUE(called);
        } else {
            auto* events = GameEntry::Event();
            if (c.end == End::Reset)
                events->Fire(this, GameResetEventArgs::Create());
            else
                events->Fire(this, GameSuccessEventArgs::Create());
            // The result has to reach the player before it is hidden, since being hidden at full
            // health must not count as a win by itself.
            Step();
            // The game loop hides every entity before the next level.
            GameEntry::Entity()->HideAllLoadedEntities();
        }
        Step(2);
        // The last case is won with no damage taken and still counts 0, because the player never
        // had a body.
        EXPECT_EQ(Fired<TaskFullHealthEventArgs>(), c.fired);
        if (c.end == End::NoSkin) row->SkinAssetName = skinName;
    }
}

TEST_F(PlayerCombat, NoBodyOutlivesItsPlayer) {
    BuildLevel(kRoom);
    // Hidden before its body has loaded: the body, when it arrives, hides itself.
    Player* p = ShowPlayer();
    ASSERT_NE(p, nullptr);
    // Hidden without a step in between, while its body is still on the way. The 30 steps that
    // follow let the body arrive and leave again.
    GameEntry::Entity()->HideEntity(p);
    Step(30);
    EXPECT_EQ(ShownIn("Player"), 0);
    // A new player (perhaps the same pooled object) gets exactly one body.
    Player* again = EnterPlayer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ShownIn("Player"), 2); // the player and its body
    ASSERT_NE(again->Animator(), nullptr);
    // Counting two entities does not prove they belong together, so the parent link is checked as
    // well.
    EXPECT_EQ(GameEntry::Entity()->GetParentEntity(again->Animator()->Id()), again);
}
