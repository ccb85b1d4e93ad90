// The tiles of a level as a player meets them: the walkability contract of the grid, walls and
// boxes breaking through their stages, wall outlines, the gate opening for a body.
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Animator.h"
#include "FieldFixture.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SmokeEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/AutomaticGate.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/FragileWall.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GemChest.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/RectangleBox.h"
#include <cstdlib>

using namespace RunTime;

namespace {

class TileField : public TestSupport::FieldFixture {
protected:
    // A grid of floor cells, each holding the given tile ids on top of floor 11.
    void Grid(int w, int h) {
        Level().GridMap = GameGrid(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                auto& c = Level().GridMap.At(x, y);
                c.gameGridPos = {x, y};
                c.TileIdList = {11};
            }
    }
    // Shows one tile entity the way the level builder does; returns its id.
    int Show(int tileId, std::vector<GameGridPos> cells, const char* dataType = "RunTime.TileEntityData") {
        const auto* info = Row<DRTileInfo>(tileId);
        const auto* assets = Row<DREntityAssets>(tileId);
        TileEntityInfo tile(info->CanWalk);
        tile.TileId = tileId;
        tile.MaxHp = info->MaxHp;
        tile.HoldGrid = std::move(cells);
        int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity(id, "RunTime." + info->LoginType, assets->AssetPath,
                                        assets->GroupName, 0, TileEntityData::CrateData(dataType, tile));
        Step();
        return id;
    }
    bool Walk(int x, int y) { return Level().GridMap.At(x, y).CanWalk(); }
    void Hide(int id) {
        GameEntry::Entity()->HideEntity(id);
        Step();
    }
};

TEST_F(TileField, BlockingTilesHoldTheirCellsAndFreeThemWhenTheLastBlockerGoes) {
    Grid(4, 3);
    for (auto* p : {&Level().GridMap.At(1, 1), &Level().GridMap.At(2, 1)})
        p->TileIdList.push_back(200);
    int floor = Show(11, {{1, 1}});
    int wall = Show(200, {{1, 1}});
    EXPECT_TRUE(Walk(0, 0));
    EXPECT_FALSE(Walk(1, 1));
    // The floor under the wall goes: the wall still stands, so the cell stays blocked.
    Hide(floor);
    EXPECT_FALSE(Walk(1, 1));
    Hide(wall);
    EXPECT_TRUE(Walk(1, 1));
    EXPECT_FALSE(Level().GridMap.At(1, 1).HasTile(200));

    // A key dropped on a cell leaves it as it was and frees it when taken.
    Level().GridMap.At(2, 1).SetCanWalk(false);
    int key = Show(500, {{2, 1}}, "RunTime.GoldenKeyData");
    EXPECT_FALSE(Walk(2, 1));
    Hide(key);
    EXPECT_FALSE(Walk(2, 1)) << "the wall tile 200 still listed on the cell keeps it blocked";
    Level().GridMap.At(2, 1).TileIdList = {11};
    key = Show(500, {{2, 1}}, "RunTime.GoldenKeyData");
    Hide(key);
    EXPECT_TRUE(Walk(2, 1));
}

TEST_F(TileField, ABrokenWallFreesItsCellOnceEvenWhenAnotherWallIsListedThere) {
    Grid(3, 3);
    // Two walls listed on one cell: breaking one and hiding it must not take the other's id.
    Level().GridMap.At(1, 1).TileIdList = {11, 201, 201};
    int first = Show(201, {{1, 1}});
    auto* wall = GameEntry::Entity()->GetEntity<FragileWall>(first);
    ASSERT_NE(wall, nullptr);
    wall->FeedBack({FreeBackType::BulletType, Hit(100, {6, 2, 0})});
    Step();
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(first));
    EXPECT_EQ(std::count(Level().GridMap.At(1, 1).TileIdList.begin(),
                         Level().GridMap.At(1, 1).TileIdList.end(), 201),
              1);
    EXPECT_FALSE(Walk(1, 1));
}

TEST_F(TileField, ATwoCellBoxStandsBetweenItsCellsTurnsUprightAndBreaksAtOnce) {
    Grid(4, 4);
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {1, 3}})
        Level().GridMap.At(x, y).TileIdList.push_back(101);
    int lying = Show(101, {{1, 1}, {2, 1}});
    int upright = Show(101, {{1, 2}, {1, 3}});
    auto* a = GameEntry::Entity()->GetEntity<RectangleBox>(lying);
    auto* b = GameEntry::Entity()->GetEntity<RectangleBox>(upright);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform()->position(), Engine::Vector3(8, 6, 0));
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(b->transform()->Find("Shadow")->localPosition(), Engine::Vector3(-2, 0, 0));
    EXPECT_FALSE(Walk(1, 1));
    EXPECT_FALSE(Walk(2, 1));

    // A box with hit points -1 still breaks at its first hit.
    a->CurHp = -1;
    std::size_t blocks = GameEntry::Entity()->GetEntityGroup("Block")->EntityCount();
    a->FeedBack({FreeBackType::BulletType, Hit(1, {8, 6, 0})});
    EXPECT_TRUE(Walk(1, 1));
    EXPECT_TRUE(Walk(2, 1));
    Step();
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(lying));
    EXPECT_EQ(GameEntry::Entity()->GetEntityGroup("Block")->EntityCount(), blocks + 1) << "debris";
    auto debris = GameEntry::Entity()->GetEntityGroup("Block")->GetAllEntities().back();
    EXPECT_EQ(debris->transform()->position(), Engine::Vector3(8, 6, 0));
}

class FieldLevel : public TestSupport::FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        LoadTables({"Bullet", "Shell"}); // for the guard's weapon
        LoadMap("FieldFixture.asset");
        LoadStyle();
        ShowField();
    }
};

TEST_F(FieldLevel, TheFixtureFieldBuildsWithoutErrors) {
    EXPECT_EQ(log.ErrorCount(), 0u);
    auto& grid = Level().GridMap;
    EXPECT_FALSE(grid.At(0, 0).CanWalk()); // sturdy wall
    EXPECT_FALSE(grid.At(3, 0).CanWalk()); // start door
    EXPECT_FALSE(grid.At(4, 3).CanWalk()); // two-cell box
    EXPECT_FALSE(grid.At(5, 3).CanWalk());
    EXPECT_TRUE(grid.At(3, 2).CanWalk()); // gate
    EXPECT_TRUE(grid.At(3, 4).CanWalk()); // grass
    EXPECT_TRUE(grid.At(6, 4).CanWalk()); // chest
    EXPECT_NE(At<GameStartDoor>(601, 3, 0), nullptr);
    EXPECT_EQ(At<GameStartDoor>(601, 3, 0)->gameObject()->name().rfind("[Entity -", 0), 0u);
}

TEST_F(FieldLevel, AFragileWallBreaksOnItsThirdHitAndASturdyOneNeverDoes) {
    auto* wall = At<FragileWall>(201, 2, 2); // 12 hit points
    auto* sturdy = At<SturdyWall>(220, 0, 0);
    ASSERT_TRUE(wall && sturdy);
    EXPECT_EQ(wall->CurHp, 12);
    auto puffs = [] {
        int n = 0;
        for (auto* e : GameEntry::Entity()->GetEntityGroup("Effects")->GetAllEntities())
            n += dynamic_cast<SmokeEffect*>(e) != nullptr;
        return n;
    };
    int before = puffs();
    for (float expected : {7.0f, 2.0f}) {
        wall->FeedBack({FreeBackType::BulletType, Hit(5, {10, 8, 0})});
        EXPECT_FLOAT_EQ(wall->CurHp, expected);
        EXPECT_FALSE(Level().GridMap.At(2, 2).CanWalk());
    }
    Step();
    EXPECT_EQ(puffs(), before + 2) << "a puff per hit";
    // Not a bullet: ignored.
    wall->FeedBack({FreeBackType::KillEnemy, nullptr});
    EXPECT_FLOAT_EQ(wall->CurHp, 2);
    wall->FeedBack({FreeBackType::BulletType, Hit(5, {10, 8, 0})});
    EXPECT_TRUE(Level().GridMap.At(2, 2).CanWalk()) << "free at the moment it breaks";
    Step();
    EXPECT_EQ(At<FragileWall>(201, 2, 2), nullptr);

    for (int i = 0; i < 5; ++i)
        sturdy->FeedBack({FreeBackType::BulletType, Hit(50, {2, 2, 0})});
    EXPECT_EQ(sturdy->CurHp, -1);
}

TEST_F(FieldLevel, WallsDrawTheirOutlineAgainstTheirNeighbours) {
    // Top-left corner wall: walls to the right and below, open diagonal below-right.
    auto* corner = At<SturdyWall>(220, 0, 5);
    ASSERT_NE(corner, nullptr);
    auto border = [&](int i) { return corner->transform()->Find("Border")->GetChild(i)->gameObject(); };
    bool edges[4] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(border(i)->activeSelf(), edges[i]) << "edge " << i;
    bool corners[4] = {false, true, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(border(4 + i)->activeSelf(), corners[i]) << "corner " << i;
    EXPECT_NEAR(border(5)->transform()->eulerAngles().z, 0, 1e-3) << "inner corner turned 180 + 180";
    EXPECT_NEAR(border(7)->transform()->eulerAngles().z, 0, 1e-3) << "outer corner";
    // A lone wall segment between two walls in a row: edges only above and below.
    auto* mid = At<FragileWall>(200, 1, 2);
    ASSERT_NE(mid, nullptr);
    auto b = [&](int i) { return mid->transform()->Find("Border")->GetChild(i)->gameObject()->activeSelf(); };
    EXPECT_TRUE(b(0));
    EXPECT_FALSE(b(1));
    EXPECT_TRUE(b(2));
    EXPECT_FALSE(b(3));
}

TEST_F(FieldLevel, TheGateOpensForABodyAndClosesWhenTheBodyIsDisabled) {
    auto* gate = At<AutomaticGate>(600, 3, 2);
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(gate->transform()->localEulerAngles().z, 0, 1e-3) << "walls left and right";
    auto* panel = gate->transform()->Find("Front Face")->gameObject()->GetComponent<Engine::Collider2D>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->enabled());

    auto body = [&](const char* tag, Engine::Vector3 at) {
        auto* go = app->scene().CreateGameObject(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        return go;
    };
    auto* player = body("Player", {14, 10, 0});
    auto* guard = body("Enemy", {14, 10, 0});
    Step(3);
    EXPECT_EQ(gate->NumEntitiesInTrigger(), 2);
    EXPECT_TRUE(gate->GetComponent<Engine::Animator>()->GetBool("State"));
    EXPECT_FALSE(panel->enabled());
    player->SetActive(false);
    Step(3);
    EXPECT_TRUE(gate->IsOpen()) << "the guard is still inside";
    Engine::Object::Destroy(guard);
    Step(3);
    EXPECT_EQ(gate->NumEntitiesInTrigger(), 0);
    EXPECT_FALSE(gate->GetComponent<Engine::Animator>()->GetBool("State"));
    EXPECT_TRUE(panel->enabled());
}

} // namespace

namespace {

// Every tile kind on one screen, with a chest part way open, a damaged wall and an effect
// playing. Set QB_FIELD_SHOT to keep the picture.
TEST_F(FieldLevel, TheWholeFieldDrawsHeadless) {
    LookAtField();
    auto* chest = At<GemChest>(502, 6, 4);
    ASSERT_NE(chest, nullptr);
    auto* body = app->scene().CreateGameObject("Stand-in");
    body->SetTag("Player");
    body->transform()->SetPosition({26, 18, 0});
    body->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    body->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    StepSeconds(0.6);
    EXPECT_TRUE(chest->IsUnlocking());
    auto* wall = At<FragileWall>(200, 4, 2);
    wall->FeedBack({FreeBackType::BulletType, Hit(6, {18, 8, 0})});
    EXPECT_FLOAT_EQ(wall->CurHp, 10);
    EntityExtension::ShowEffect(*GameEntry::Entity(), Effects::UnlockBox, {6, 14, 0});
    Step(12);
    const char* keep = std::getenv("QB_FIELD_SHOT");
    EXPECT_TRUE(Screenshot(keep ? keep : (dataDir / "field.png").string()));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace

namespace {

// The game loop hides every entity and builds the next level on the same pools: nothing of one
// level may linger in the next, and the reference pool must not grow from level to level.
TEST_F(FieldLevel, RebuildingTheFieldReusesEverythingAndForgetsTheLastShowing) {
    auto records = [] {
        return Framework::ReferencePool::UsingCount<TileEntityData>() +
               Framework::ReferencePool::UnusedCount<TileEntityData>() +
               Framework::ReferencePool::UsingCount<SmokeEffectData>() +
               Framework::ReferencePool::UnusedCount<SmokeEffectData>();
    };
    std::size_t afterFirst = 0;
    for (int level = 0; level < 5; ++level) {
        auto* chest = At<GemChest>(502, 6, 4);
        ASSERT_NE(chest, nullptr);
        EXPECT_FALSE(chest->IsShinying()) << "level " << level;
        // A glint starts after 3 s and is cut off by the teardown (the wait at four times speed).
        Engine::Time::SetTimeScale(4);
        StepSeconds(0.8);
        Engine::Time::SetTimeScale(1);
        EXPECT_TRUE(chest->IsShinying());
        At<FragileWall>(200, 4, 2)->FeedBack({FreeBackType::BulletType, Hit(1, {18, 8, 0})});
        GameEntry::Entity()->HideAllLoadedEntities();
        Step();
        for (int x = 0; x < Level().GridMap.GetLength(0); ++x)
            for (int y = 0; y < Level().GridMap.GetLength(1); ++y)
                ASSERT_TRUE(Level().GridMap.At(x, y).CanWalk()) << x << "," << y;
        if (level == 0) afterFirst = records();
        EXPECT_EQ(records(), afterFirst) << "level " << level;
        shown.clear();
        Level().GridMap = map.GetGameGridMap();
        ShowField();
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
