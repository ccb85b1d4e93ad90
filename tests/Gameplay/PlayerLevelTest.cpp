#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GemChest.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GoldenKey.h"
#include "PlayerFixture.h"

using namespace RunTime;
using Engine::Vector3;

namespace {

class PlayerLevel : public TestSupport::PlayerFixture {
protected:
    template <class Logic, class Data> Logic* ShowTile(int tileId, GameGridPos cell, const char* asset) {
        TileEntityInfo info(true);
        info.TileId = tileId;
        info.MaxHp = 8;
        info.HoldGrid = {cell};
        const int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity<Logic>(id, asset, "Props", 0, TileEntityData::CrateData<Data>(info));
        Step();
        return GameEntry::Entity()->GetEntity<Logic>(id);
    }
    bool WalkTo(Player* p, GameGridPos cell) {
        TouchCell(cell);
        return StepUntil([&] { return !p->IsMoving(); }, 900) && CellOf(p->transform()) == cell;
    }
};

const std::vector<std::string> kLevel = {
    "#########", // y = 7
    "#.......#", // y = 6
    "#.#...#.#", // y = 5
    "#.......#", // y = 4
    "#.......#", // y = 3
    "#.......#", // y = 2
    "#...D...#", // y = 1
    ".........", // y = 0
};

} // namespace

// The whole round, by events and frames: in through the door, a walk, a kill from behind, the
// chest's gems and the key picked up, and death by bullets with the drops.
TEST_F(PlayerLevel, EntersWalksKillsCollectsAndDiesWithItsDrops) {
    BuildLevel(kLevel);
    auto* key = ShowTile<GoldenKey, GoldenKeyData>(500, {7, 3}, Constant::Setting::KeyAssetPath.c_str());
    auto* chest =
        ShowTile<GemChest, GemChestData>(502, {4, 5}, "Assets/GameMain/Entities/Props/DiamondChest.prefab");
    TestSupport::GuardStandIn* guard = ShowGuard({1, 2}, 405, 180); // shielded, facing away from the player
    ASSERT_NE(key, nullptr);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(guard, nullptr);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    auto& level = GameData::transientData();

    // From behind, the shielded guard falls.
    TouchCell({1, 2});
    ASSERT_TRUE(StepUntil([&] { return guard->kills > 0; }, 600));
    Step(2);
    EXPECT_EQ(Fired<EnemyDeathEventArgs>(), 1);

    // Standing on the chest opens it; its gems fly to the player.
    ASSERT_TRUE(WalkTo(p, {4, 4}));
    TouchCell({4, 5});
    ASSERT_TRUE(StepUntil(
        [&] { return level.GemCount > 0 && ShownIn("Props", Constant::Setting::GemAssetPath) == 0; }, 900));
    Step(2);
    const int gems = level.GemCount;
    EXPECT_EQ(gems % 4, 0);
    EXPECT_EQ(Fired<TaskCollectGemEventArgs>(), gems / 4);

    // The key sees the player close by and comes to it.
    ASSERT_TRUE(WalkTo(p, {6, 3}));
    ASSERT_TRUE(StepUntil([&] { return level.KeyCount == 1; }, 900));
    Step(2);
    EXPECT_EQ(Fired<TaskCollectKeyEventArgs>(), 1);

    // Bullets until it dies: the gems and the key drop on its cell.
    const GameGridPos cell = CellOf(p->transform());
    while (PlayerShown()) {
        Hit(p, MakeBullet(p->transform()->position() + Vector3(3, 0, 0), p->transform()->position(), 4));
        Step();
    }
    Step(2);
    EXPECT_EQ(Fired<PlayerDeathEventArgs>(), 1);
    EXPECT_EQ(level.GemCount, 0);
    EXPECT_EQ(level.KeyCount, 0);
    EXPECT_EQ(ShownIn("Props", Constant::Setting::GemAssetPath), gems / 4);
    ASSERT_EQ(ShownIn("Props", Constant::Setting::KeyAssetPath), 1);
    for (auto* e : GameEntry::Entity()->GetEntityGroup("Props")->GetAllEntities()) {
        if (e->EntityAssetName() == Constant::Setting::KeyAssetPath) {
            EXPECT_EQ(CellOf(e->transform()), cell);
        }
    }
}
