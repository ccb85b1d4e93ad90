#include "FieldFixture.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include <stdexcept>

using namespace RunTime;
using Framework::ReferencePool;

namespace {
class FieldRecords : public TestSupport::FieldFixture {};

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
        TileEntityData* data =
            TileEntityData::CrateData(c.dataType, Info(c.tileId, 8, false, {{1, 2}}), &error);
        ASSERT_NE(data, nullptr) << c.dataType << ": " << error;
        EXPECT_EQ(data->EntityId(), c.tileId);
        EXPECT_EQ(data->MaxHp(), 8);
        EXPECT_FALSE(data->CanWalk);
        ASSERT_EQ(data->HoldGrid().size(), 1u);
        ReferencePool::Release(data);
        EXPECT_TRUE(data->HoldGrid().empty()) << c.dataType;
    }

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
    std::size_t using0 = ReferencePool::UsingCount<CircleEffectData>();
    EXPECT_EQ(TileEntityData::CrateData("RunTime.CircleEffectData", Info(200, 1, false, {}), &error),
              nullptr);
    EXPECT_NE(error.find("not a tile record"), std::string::npos);
    EXPECT_EQ(ReferencePool::UsingCount<CircleEffectData>(), using0);
}

TEST_F(FieldRecords, SerialIdsCountDownForTheWholeRun) {
    int first = EntityExtension::GenerateSerialId();
    EXPECT_LT(first, 0);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(*GameEntry::Entity()), first - 2);
}
