#pragma once
// The booted game with the content tables the play field reads loaded and the entity groups of
// the field made, so a test can build records and show tile entities the way a level does.
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "support/GameHarness.h"

namespace TestSupport {

class FieldFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Step(); // the entry starts
        auto* dt = RunTime::GameEntry::DataTable();
        ASSERT_NE(dt, nullptr);
        for (const char* name : {"TileInfo", "EntityAssets", "Props", "Effect", "Enemy", "EnemySkin",
                                 "EnemyFOV", "EnemyWeapon", "PlayerSkin", "Sound", "TileStyle"})
            ASSERT_TRUE(RunTime::DataTableExtension::LoadDataTable(
                *dt, name, RunTime::AssetUtility::GetDataTableAsset(name, false), {}))
                << name;
        ASSERT_TRUE(StepUntil(
            [&] {
                return dt->GetDataTable<RunTime::DRTileStyle>() &&
                       dt->GetDataTable<RunTime::DRTileStyle>()->Count() > 0;
            },
            30));
        auto* entities = RunTime::GameEntry::Entity();
        for (const char* group : {"Tile", "Props", "Effects", "Block", "Enemy", "Player"})
            entities->AddEntityGroup(group);
    }

    template <class T> const T* Row(int id) {
        auto* t = RunTime::GameEntry::DataTable()->GetDataTable<T>();
        return t ? t->GetDataRow(id) : nullptr;
    }
};

} // namespace TestSupport
