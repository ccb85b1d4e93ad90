// What a player meets on the field besides scenery: chests that open while it stands on them and
// pay out, golden keys and gems that fly to it once they see it, grass that hides it.
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/Gem.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/Shell.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GemChest.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GoldenKey.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Grass.h"
#include "PlayerFixture.h"

using namespace RunTime;

namespace {

// Rows are listed from the top down, and characters run from x = 0. A cell is 4 units wide, so
// cell (5, 3) has its centre at 5 * 4 + 2 = 22 and 3 * 4 + 2 = 14. The wall cell (4, 3) stands
// directly above the cell the player enters on and blocks its view upwards.
const std::vector<std::string> kHall = {
    "#########", // y = 7
    "#.......#", // y = 6
    "#.......#", // y = 5
    "#.......#", // y = 4
    "#...#...#", // y = 3
    "#.......#", // y = 2
    "#...D...#", // y = 1
    ".........", // y = 0
};

class FieldProps : public TestSupport::PlayerFixture {
protected:
    // Puts a tile into the running level: writes its id into the grid cell, fills its record from
    // the tile's table rows and shows the entity class the row names. BuildLevel must have run
    // first, because the cell is looked up in the level's grid. dataType already carries the
    // RunTime prefix, while the logic class name gets it here.
    template <class T> T* ShowTile(int tileId, GameGridPos cell, const char* dataType) {
        const auto* info = Row<DRTileInfo>(tileId);
        const auto* assets = Row<DREntityAssets>(tileId);
        Level().GridMap.At(cell.x, cell.y).TileIdList.push_back(tileId);
        TileEntityInfo tile(info->CanWalk);
        tile.TileId = tileId;
        tile.MaxHp = info->MaxHp;
        tile.HoldGrid = {cell};
        int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity(id, "RunTime." + info->LoginType, assets->AssetPath,
                                        assets->GroupName, 0, TileEntityData::CrateData(dataType, tile));
        // The show is carried out in a step, so the lookup by id has to come after it.
        Step();
        return GameEntry::Entity()->GetEntity<T>(id);
    }
    // Chests are in this group together with the gems and balls they pay, so an opened chest
    // lowers the count by one while its payout raises it.
    std::size_t Props() { return GameEntry::Entity()->GetEntityGroup("Props")->EntityCount(); }
    int propsEvents = 0;
    // Counts from the moment of the call, so it has to run before a chest is touched. The count
    // covers all chests together.
    void CountChestNoise() {
        GameEntry::Event()->Subscribe<TriggerPropsEventArgs>(
            [this](void*, TriggerPropsEventArgs&) { ++propsEvents; });
    }
};

TEST_F(FieldProps, AChestOpensAfterItsSecondsOfStandingAndPaysItsGems) {
    BuildLevel(kHall);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    CountChestNoise();
    auto* chest = ShowTile<GemChest>(502, {6, 3}, "RunTime.GemChestData");
    ASSERT_NE(chest, nullptr);
    const float unlock = Row<DRProps>(10001)->Property1;
    const int gems = static_cast<int>(Row<DRProps>(10001)->Property2);
    auto* ring = chest->transform()->Find("Progress")->gameObject()->GetComponent<Engine::GeometryRenderer>();
    ASSERT_NE(ring, nullptr);

    TouchCell({6, 3});
    ASSERT_TRUE(StepUntil([&] { return chest->IsUnlocking(); }, 300));
    StepSeconds(unlock / 2);
    // Progress is measured in the same seconds as unlock. About half the time has passed, and the
    // bound of one third leaves room for the rounding to whole steps.
    EXPECT_GT(chest->Progress(), unlock / 3);
    EXPECT_FALSE(ring->mesh().vertices.empty()) << "the ring fills";
    // Stepping off resets the progress; standing again starts from zero.
    TouchCell({3, 2});
    ASSERT_TRUE(StepUntil([&] { return !chest->IsUnlocking(); }, 300));
    EXPECT_EQ(chest->Progress(), 0);
    EXPECT_TRUE(ring->mesh().vertices.empty());
    // Taken while the chest still stands, so the number includes the chest itself.
    std::size_t before = Props();
    TouchCell({6, 3});
    ASSERT_TRUE(StepUntil([&] { return !GameEntry::Entity()->HasEntity(chest->Id()); }, 600));
    Step();
    EXPECT_EQ(Props(), before - 1 + gems) << "the chest goes, its gems come";
    EXPECT_EQ(propsEvents, 1);
    // The gems see the player standing where the chest was, fly to it and are collected.
    ASSERT_TRUE(StepUntil([&] { return Level().GemCount == 4 * gems; }, 600));
    // A gem counts for 4, so the wait above ends only when all of them are in; the group is then
    // short of just the chest.
    EXPECT_EQ(Props(), before - 1);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(FieldProps, AShotChestPaysSilentlyAndALifeChestSendsBallsToThePlayer) {
    BuildLevel(kHall);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    CountChestNoise();
    auto* gemChest = ShowTile<GemChest>(502, {2, 5}, "RunTime.GemChestData");
    auto* lifeChest = ShowTile<LifeChest>(501, {5, 3}, "RunTime.LifeChestData");
    ASSERT_TRUE(gemChest && lifeChest);
    std::size_t before = Props();
    // The bullet lands on (10, 22), the centre of cell (2, 5), and its 100 damage is enough to
    // break the chest in one hit.
    gemChest->FeedBack({FreeBackType::BulletType, MakeBullet({2, 30, 0}, {10, 22, 0}, 100)});
    Step(2);
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(gemChest->Id()));
    EXPECT_EQ(propsEvents, 0) << "only standing on a chest makes the noise guards hear";

    lifeChest->FeedBack({FreeBackType::BulletType, MakeBullet({2, 30, 0}, {22, 14, 0}, 100)});
    Step(2);
    auto balls = GameEntry::Entity()->GetEntityGroup("Props")->GetAllEntities();
    int lifeBalls = 0;
    for (auto* e : balls)
        lifeBalls += dynamic_cast<LifeBall*>(e) != nullptr;
    EXPECT_EQ(lifeBalls, static_cast<int>(Row<DRProps>(10002)->Property2));
    // Both chests are gone and both payouts are out. The sum holds only because it is taken before
    // a gem or ball has been collected.
    EXPECT_EQ(Props(), before - 2 + lifeBalls + static_cast<int>(Row<DRProps>(10001)->Property2));
    // Hurt, the player takes the balls that reach it (the ball's reach is within this hall).
    p->FeedBack({FreeBackType::BulletType, MakeBullet({2, 30, 0}, p->transform()->position(), 6)});
    // With 10 health at most and 5 healed per ball, the hit for 6 leaves 4, one ball makes 9 and
    // the next fills up to 10, so at least two balls have to arrive.
    ASSERT_TRUE(StepUntil([&] { return p->CurHp == p->MaxHp; }, 900));
}

TEST_F(FieldProps, AKeyInSightFliesToThePlayerAndOneBehindAWallWaits) {
    BuildLevel(kHall);
    Player* p = EnterPlayer(); // on (4, 2)
    ASSERT_NE(p, nullptr);
    auto* hidden = ShowTile<GoldenKey>(500, {4, 4}, "RunTime.GoldenKeyData"); // wall (4, 3) between
    // The key only follows a player that walked in after it was shown.
    Step(30);
    EXPECT_FALSE(hidden->IsFollow());
    auto* seen = ShowTile<GoldenKey>(500, {6, 2}, "RunTime.GoldenKeyData");
    ASSERT_TRUE(seen && hidden);
    // Fired by hand because the player entered before either key was shown. The hidden key is
    // already there too, so it stays put because of the wall and not for want of the event.
    GameEntry::Event()->Fire(this, PlayerEnterEventArgs::Create());
    ASSERT_TRUE(StepUntil([&] { return Level().KeyCount == 1; }, 300));
    Step(); // the player's task event is delivered
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(seen->Id()));
    EXPECT_EQ(Fired<TaskCollectKeyEventArgs>(), 1);
    EXPECT_FALSE(hidden->IsFollow());
    EXPECT_TRUE(GameEntry::Entity()->HasEntity(hidden->Id()));
}

TEST_F(FieldProps, AGemBurstsRestsAndIsCollectedOnlyOnceItSeesThePlayer) {
    BuildLevel(kHall);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // The start point is the middle of cell (6, 3), up and to the right of the player, with no
    // wall on the straight line between them.
    int id = EntityExtension::ShowEntity(*GameEntry::Entity(), "RunTime.Gem", Constant::Setting::GemAssetPath,
                                         "Props", GemData::Create({26, 14, 0}));
    Step();
    auto* gem = GameEntry::Entity()->GetEntity<Gem>(id);
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->IsMoveFinish());
    // Property1 is the length of the burst in seconds; the extra 0.1 carries the gem past its end.
    StepSeconds(Row<DRProps>(10000)->Property1 + 0.1);
    EXPECT_TRUE(gem->IsMoveFinish());
    ASSERT_TRUE(StepUntil([&] { return Level().GemCount == 4; }, 300));
    // Nothing leaks: the gem's record went back.
    EXPECT_EQ(Framework::ReferencePool::UsingCount<GemData>(), 0u);
}

TEST_F(FieldProps, GrassHidesFromASightRayAndTurnsSeeThroughWithThePlayerInIt) {
    BuildLevel(kHall);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    auto* grass = ShowTile<Grass>(300, {2, 3}, "RunTime.TileEntityData");
    ASSERT_NE(grass, nullptr);
    // A ray on the Grass layer across the cell meets the grass.
    auto hit = Engine::Physics2D::Raycast({2, 14}, {1, 0}, 20, Constant::Layer::GrassLayerId);
    // The ray runs along y = 14, the middle of row 3. Cell (2, 3) begins at x = 8, which is 6
    // units along a ray of 20.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), grass->gameObject());
    EXPECT_FALSE(grass->IsFade());
    TouchCell({2, 3});
    ASSERT_TRUE(StepUntil([&] { return grass->IsFade(); }, 300));
    StepSeconds(0.3);
    auto* front =
        grass->transform()->Find("Front Face")->gameObject()->GetComponent<Engine::SpriteRenderer>();
    EXPECT_LT(front->color().a, 0.1f) << "the fade's last frame falls just short of clear";
    TouchCell({6, 2});
    ASSERT_TRUE(StepUntil([&] { return !grass->IsFade(); }, 300));
}

TEST_F(FieldProps, ALifeBallOutOfReachRestsUntilThePlayerComesNear) {
    BuildLevel(kHall);
    Player* p = EnterPlayer(); // on (4, 2)
    ASSERT_NE(p, nullptr);
    // The player stands at (18, 10), so the ball is 12 units across and 16 up from it, which makes
    // the 20. The player is handed over as the target, yet the ball must not follow until it is
    // near.
    LifeBallData* data = LifeBallData::Create({6, 26, 0}, p); // 20 units off, in plain view
    int id = EntityExtension::ShowEntity(*GameEntry::Entity(), "RunTime.LifeBall", data->AssetPath(), "Props",
                                         data);
    Step();
    auto* ball = GameEntry::Entity()->GetEntity<LifeBall>(id);
    ASSERT_NE(ball, nullptr);
    StepSeconds(1.5);
    EXPECT_TRUE(ball->IsMoveFinish());
    EXPECT_FALSE(ball->IsFollow());
    // The centre of this cell is (10, 22), about 5.7 units from the ball's starting point instead
    // of 20.
    TouchCell({2, 5});
    ASSERT_TRUE(StepUntil([&] { return !GameEntry::Entity()->HasEntity(id); }, 600))
        << "followed and collected";
}

TEST_F(FieldProps, AShellBouncesOffAWallThenDarkensAndLies) {
    BuildLevel(kHall);
    // The shell starts 1.2 units to the right of wall cell (0, 2), which ends at x = 4, and heads
    // straight for it. The z of 3 must be dropped, since a shell lies on the plane.
    int id =
        EntityExtension::ShowEntity(*GameEntry::Entity(), "RunTime.Shell", Constant::Setting::ShellAssetPath,
                                    "Props", ShellData::Create(nullptr, {5.2f, 10, 3}, {-1, 0, 0}));
    Step();
    auto* shell = GameEntry::Entity()->GetEntity<Shell>(id);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->transform()->position().z, 0);
    EXPECT_LT(shell->Direction().x, 0);
    ASSERT_TRUE(StepUntil([&] { return shell->Direction().x > 0; }, 60)) << "mirrored off the wall at x 4";
    StepSeconds(2.2);
    EXPECT_TRUE(shell->IsFade());
    auto* r = shell->GetComponent<Engine::SpriteRenderer>();
    EXPECT_NEAR(r->color().r, 0.6f, 0.02f);
    // Taken once the shell has faded, so that the next 30 steps can show it no longer moves.
    Engine::Vector3 at = shell->transform()->position();
    Step(30);
    EXPECT_EQ(shell->transform()->position(), at);
}

} // namespace
