/*
 * Creates the data records behind tiles, props, effects, guard parts and the player, and compares
 * their fields with the table rows they are filled from. Records come from ReferencePool and go
 * back with Release, which clears them but keeps the instance for reuse, so several tests read a
 * record once more after releasing it. Ids without a row and names without a fitting record class
 * must give null or an exception, depending on the factory. The serial id counter, the saved skin
 * price and the random generator are shared state, so their tests compare with a starting value or
 * set a seed.
 */
#include "Engine/Core/Random.h"
#include "Engine/Scene/Transform.h"
#include "FieldFixture.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include <cmath>
#include <initializer_list>
#include <stdexcept>

using namespace RunTime;
using Framework::ReferencePool;

namespace {
class FieldRecords : public TestSupport::FieldFixture {};

// Describes a tile without a level or a grid. Health and walkability are the caller's choice and
// not read from the row, so a test can tell that the record took them from here.
TileEntityInfo Info(int tileId, int maxHp, bool canWalk, std::vector<GameGridPos> cells) {
    TileEntityInfo info(canWalk);
    info.TileId = tileId;
    info.MaxHp = maxHp;
    info.HoldGrid = std::move(cells);
    return info;
}
} // namespace

TEST_F(FieldRecords, TileRecordsComeFromTheirRowsAndAreReusedCleared) {
    // Each record class the TileInfo table names, by its registered name.
    struct Case {
        const char* dataType;
        int tileId;
    } cases[] = {{"RunTime.TileEntityData", 200},
                 {"RunTime.EnemyData", 400},
                 {"RunTime.GemChestData", 502},
                 {"RunTime.LifeChestData", 501},
                 {"RunTime.GoldenKeyData", 500}};
    for (const auto& c : cases) {
        std::string error;
        // The class is chosen at run time by its name, so one loop can cover every kind through
        // the common base.
        TileEntityData* data =
            TileEntityData::CrateData(c.dataType, Info(c.tileId, 8, false, {{1, 2}}), &error);
        ASSERT_NE(data, nullptr) << c.dataType << ": " << error;
        EXPECT_EQ(data->EntityId(), c.tileId);
        EXPECT_EQ(data->MaxHp(), 8);
        EXPECT_FALSE(data->CanWalk);
        ASSERT_EQ(data->HoldGrid().size(), 1u);
        ReferencePool::Release(data);
        // Reading after Release works because the pool keeps the object. An emptied cell list
        // shows that the next user will not inherit the old cells.
        EXPECT_TRUE(data->HoldGrid().empty()) << c.dataType;
    }

    // The cast relies on the name in the call: it decides which class is created. The enemy fields
    // checked below come from a second table, DREnemy, under the same id 400.
    auto* enemy =
        static_cast<EnemyData*>(TileEntityData::CrateData("RunTime.EnemyData", Info(400, -1, true, {})));
    const DREnemy* row = Row<DREnemy>(400);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(enemy->EnemyWeaponId(), row->WeaponID);
    EXPECT_EQ(enemy->PatrolRange().x, row->PatrolRangeValue.x);
    EXPECT_EQ(enemy->PatrolRange().y, row->PatrolRangeValue.y);
    EXPECT_EQ(enemy->EnemySelectedEffectEntityPath(), row->SelectEntityPath);
    ReferencePool::Release(enemy);
    EXPECT_TRUE(enemy->EnemySelectedEffectEntityPath().empty());

    auto* chest =
        static_cast<GemChestData*>(TileEntityData::CrateData("RunTime.GemChestData", Info(502, 8, true, {})));
    EXPECT_EQ(chest->PropsId(), 10001);
    EXPECT_FLOAT_EQ(chest->UnLockTimer(), Row<DRProps>(10001)->Property1);
    EXPECT_EQ(chest->GenCount(), static_cast<int>(Row<DRProps>(10001)->Property2));
    ReferencePool::Release(chest);
    // The pool hands the same instance back, its row id kept.
    auto* again = TileEntityData::CrateData<GemChestData>(Info(502, 8, true, {}));
    EXPECT_EQ(again, chest);
    EXPECT_EQ(static_cast<GemChestData*>(again)->PropsId(), 10001);
    ReferencePool::Release(again);
}

TEST_F(FieldRecords, AWrongOrUnknownRecordClassIsRefusedAndNothingLeaks) {
    std::string error;
    EXPECT_EQ(TileEntityData::CrateData("RunTime.Nope", Info(200, 1, false, {}), &error), nullptr);
    EXPECT_NE(error.find("RunTime.Nope"), std::string::npos);
    // The baseline is taken first, so the check does not depend on records other code may hold.
    // CircleEffectData is a known record class of the wrong kind: it must be refused, and the
    // number in use must be the same afterwards.
    std::size_t using0 = ReferencePool::UsingCount<CircleEffectData>();
    EXPECT_EQ(TileEntityData::CrateData("RunTime.CircleEffectData", Info(200, 1, false, {}), &error),
              nullptr);
    EXPECT_NE(error.find("not a tile record"), std::string::npos);
    EXPECT_EQ(ReferencePool::UsingCount<CircleEffectData>(), using0);
}

// Ids drawn earlier have already moved the counter, so only the steps between ids are checked:
// after -5 come -6 and -7. Both overloads draw from the same counter.
TEST_F(FieldRecords, SerialIdsCountDownForTheWholeRun) {
    int first = EntityExtension::GenerateSerialId();
    EXPECT_LT(first, 0);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(*GameEntry::Entity()), first - 2);
}

// The tables hold class names as text, and a class is found by that text when an entity is shown.
// Walking through all rows finds a misspelt or unregistered name here, with its row id in the
// message.
TEST_F(FieldRecords, EveryClassTheTablesNameIsRegistered) {
    for (auto* r : GameEntry::DataTable()->GetDataTable<DRTileInfo>()->GetAllDataRows()) {
        EXPECT_TRUE(Framework::TypeRegistry<Framework::EntityLogic>::Has("RunTime." + r->LoginType))
            << "TileInfo " << r->Id() << ": " << r->LoginType;
        EXPECT_TRUE(Framework::TypeRegistry<EntityData>::Has("RunTime." + r->DataType))
            << "TileInfo " << r->Id() << ": " << r->DataType;
    }
    for (auto* r : GameEntry::DataTable()->GetDataTable<DREffect>()->GetAllDataRows()) {
        EXPECT_TRUE(Framework::TypeRegistry<Framework::EntityLogic>::Has("RunTime." + r->EffectType))
            << "Effect " << r->Id() << ": " << r->EffectType;
        EXPECT_TRUE(Framework::TypeRegistry<EntityData>::Has("RunTime." + r->EffectDataType))
            << "Effect " << r->Id() << ": " << r->EffectDataType;
    }
    // These logic classes are checked by fixed names and not through a table row; the prop tests
    // show the gem, the life ball and the shell by the same strings.
    for (const char* logic :
         {"RunTime.ColorBlock", "RunTime.BrokeBlock", "RunTime.Prompt", "RunTime.Gem", "RunTime.LifeBall",
          "RunTime.Shell", "RunTime.HintEffect", "RunTime.SelectedEffect"})
        EXPECT_TRUE(Framework::TypeRegistry<Framework::EntityLogic>::Has(logic)) << logic;
}

TEST_F(FieldRecords, PropAndEffectRecordsComeFromTheirRows) {
    // A fixed seed makes the random draws below the same on each run, so a value out of range can
    // be reproduced.
    Engine::Random::InitState(7);
    const DRProps* gemRow = Row<DRProps>(10000);
    auto* gem = GemData::Create({1, 2, 3});
    EXPECT_EQ(gem->StartPos(), Engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(gem->FlightDuration(), gemRow->Property1);
    EXPECT_FLOAT_EQ(gem->FlightSpeed(), gemRow->Property2);
    EXPECT_EQ(gem->Count(), static_cast<int>(gemRow->Property4));
    EXPECT_EQ(GemData::AssetPath(), "Assets/GameMain/Entities/Props/Gem.prefab");
    // Without a second argument the ball has no target, which the null check on FollowTarget
    // confirms.
    auto* ball = LifeBallData::Create({0, 0, 0});
    EXPECT_FLOAT_EQ(ball->Distance(), Row<DRProps>(10004)->Property3);
    EXPECT_EQ(ball->AssetPath(), "Assets/GameMain/Entities/Props/LifeBall.prefab");
    EXPECT_EQ(ball->FollowTarget(), nullptr);

    // A shell stands on the plane and pops within its ranges.
    for (int i = 0; i < 20; ++i) {
        // Shell and block values are random, so twenty draws are held against their ranges. For
        // direction x = 1 the pop lies between 0 and 2, at most 1 to either side, and the z of 5
        // becomes 0.
        auto* shell = ShellData::Create(nullptr, {4, 5, 5}, {1, 0, 0});
        EXPECT_EQ(shell->ShowPos(), Engine::Vector3(4, 5, 0));
        EXPECT_GE(shell->PopDir().x, 0.0f);
        EXPECT_LE(shell->PopDir().x, 2.0f);
        EXPECT_GE(shell->MoveTime(), 0.6f);
        EXPECT_LE(shell->MoveTime(), 0.8f);
        EXPECT_GE(shell->TotationSpeed(), -15.0f);
        EXPECT_LE(shell->TotationSpeed(), 14.0f);
        auto* block = ColorBlockData::Create({10, 10, 0});
        EXPECT_LE(std::abs(block->ShowPos().x - 10), 2.0f);
        EXPECT_GE(block->ScaleSize().x, 0.84f);
        EXPECT_LT(block->Rotate().z, 360.0f);
        ReferencePool::Release(shell);
        ReferencePool::Release(block);
    }

    // Effect records of each kind, by the kind their row names.
    auto* circle = dynamic_cast<CircleEffectData*>(EffectData::Create(1, {0, 0, 0}, nullptr));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->EffectType(), "RunTime.KillEffect");
    EXPECT_FLOAT_EQ(circle->FadeTime(), 0.2f);
    EXPECT_FLOAT_EQ(circle->TargetValue(), 2.2f);
    auto* smoke = dynamic_cast<SmokeEffectData*>(EffectData::Create(11, {0, 0, 0}, nullptr));
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->TargetSize(), 1.4f);
    // For an unknown id this factory returns null, while ImageEffectData::Create below throws, so
    // callers have to handle the two differently.
    EXPECT_EQ(EffectData::Create(99, {0, 0, 0}, nullptr), nullptr);
    auto* image = ImageEffectData::Create(17, {1, 1, 0}, nullptr);
    EXPECT_FLOAT_EQ(image->ShowTime(), 0.2f);
    EXPECT_FLOAT_EQ(image->Duration(), 0.6f);
    EXPECT_THROW(ImageEffectData::Create(99, {0, 0, 0}, nullptr), std::runtime_error);
    // The list names the common interface because the five records have different pointer types.
    for (Framework::IReference* r :
         std::initializer_list<Framework::IReference*>{gem, ball, circle, smoke, image})
        ReferencePool::Release(r);
}

// Follows the links of one guard row: its skin, view and weapon ids each lead to a row in another
// table. The parent is passed as a plain id, so no guard has to be shown.
TEST_F(FieldRecords, GuardPartsComeFromTheRowsTheirGuardNames) {
    const DREnemy* enemy = Row<DREnemy>(400);
    auto* body = EnemyAnimationData::Create(enemy->SkinID, -7);
    EXPECT_EQ(body->ParentId(), -7);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(body->SkinAssetPath().rfind("Assets/GameMain/", 0), 0u);
    auto* fov = EnemyFovData::Create(enemy->FovID, -7);
    EXPECT_FLOAT_EQ(fov->RayDistance(), Row<DREnemyFOV>(enemy->FovID)->RayDistance);
    EXPECT_FLOAT_EQ(fov->AfterDetected().r, 1);
    EXPECT_FLOAT_EQ(fov->AfterDetected().a, 0.3f);
    auto* weapon = EnemyWeaponData::Create(enemy->WeaponID, -7);
    EXPECT_EQ(weapon->WeaponLogicType(), "RunTime." + Row<DREnemyWeapon>(enemy->WeaponID)->Type);
    ReferencePool::Release(weapon);
    EXPECT_TRUE(weapon->EntityAssetPath().empty());
    EXPECT_THROW(EnemyAnimationData::Create(9999, -7), std::runtime_error);
    EXPECT_THROW(EnemyWeaponData::Create(9999, -7), std::runtime_error);
    // The weapon is left out because it was released above; a record may go back only once.
    for (Framework::IReference* r : std::initializer_list<Framework::IReference*>{body, fov})
        ReferencePool::Release(r);
}

TEST_F(FieldRecords, TheFirstPlayerRecordOfAFreshSaveRaisesTheNewSkinPriceOnce) {
    auto& saved = GameData::persistentData();
    // The price must still be 0, or the rise to 2000 below would prove nothing.
    ASSERT_EQ(saved.BuyNewSkinNeedGem(), 0);
    auto* first = PlayerData::Crate();
    EXPECT_EQ(saved.BuyNewSkinNeedGem(), 2000);
    ASSERT_NE(first->DRPlayerSkin(), nullptr);
    EXPECT_EQ(first->KillEffectId(), first->DRPlayerSkin()->KillEffectId);
    // The first record is still in use, so this is a second instance. The price stays at 2000
    // because it is no longer 0 in the save.
    auto* second = PlayerData::Crate();
    EXPECT_EQ(saved.BuyNewSkinNeedGem(), 2000);
    ReferencePool::Release(first);
    ReferencePool::Release(second);
    EXPECT_EQ(first->DRPlayerSkin(), nullptr);
}

TEST_F(FieldRecords, ColourBlocksScatterIndependentlyAndTheSameSeedGivesTheSameFloor) {
    // Seeds, drops three blocks on one point and returns their assets and positions. The seed is
    // set inside, so each call starts from the same random state.
    auto scatter = [&] {
        Engine::Random::InitState(42);
        for (int i = 0; i < 3; ++i)
            EntityExtension::ShowColorBlock(*GameEntry::Entity(), {10, 10, 0});
        Step();
        std::vector<std::pair<std::string, Engine::Vector3>> out;
        for (auto* e : GameEntry::Entity()->GetEntityGroup("Block")->GetAllEntities())
            out.push_back({e->EntityAssetName(), e->transform()->position()});
        // The blocks must be gone before the next call, or its list would hold six entries and not
        // three.
        GameEntry::Entity()->HideAllLoadedEntities();
        Step();
        return out;
    };
    auto first = scatter();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0].second, first[1].second);
    EXPECT_NE(first[1].second, first[2].second);
    for (auto& [asset, at] : first) {
        EXPECT_EQ(asset.rfind("Assets/GameMain/Entities/Block/ColorBlock_", 0), 0u) << asset;
        EXPECT_LE(std::abs(at.x - 10), 2.0f);
        EXPECT_LE(std::abs(at.y - 10), 2.0f);
    }
    // Compares asset names, positions and their order, so a draw added, removed or moved between
    // the two runs would show.
    EXPECT_EQ(scatter(), first);
    EXPECT_EQ(Framework::ReferencePool::UsingCount<ColorBlockData>(), 0u);
}
