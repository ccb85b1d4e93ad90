/*
 * Checks how a table name selects a row class and a table, and how pooled events travel from Fire
 * to their subscribers. Both tests run on a live framework: it is initialised first, the row
 * classes are registered next, and everything is shut down before the engine fixture goes away.
 */
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

using namespace RunTime;

namespace {
class TablesAndEvents : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Framework::FrameworkEntry::Init(*app);
        DataTableExtension::RegisterDataRows();
    }
    void TearDown() override {
        Framework::FrameworkEntry::Shutdown();
        EngineFixture::TearDown();
    }
};
} // namespace

TEST_F(TablesAndEvents, TableNamesChooseRowClassAndTable) {
    auto* dt = Framework::FrameworkEntry::Get<Framework::DataTableComponent>();
    ASSERT_NE(dt, nullptr);
    // The part before the underscore names the row class and the part after it the table, so
    // Level_Extra makes a DRLevel table called Extra. An empty name, a third part or an unknown
    // class starts no load.
    struct Case {
        const char* name;
        bool starts;
    } cases[] = {{"", false}, {"A_B_C", false}, {"Nope", false}, {"Level_Extra", true}, {"Level", true}};
    for (auto& c : cases)
        EXPECT_EQ(DataTableExtension::LoadDataTable(*dt, c.name, "Assets/GameMain/DataTables/Level.txt", {}),
                  c.starts)
            << c.name;
    EXPECT_TRUE(dt->HasDataTable<DRLevel>("Extra"));
    EXPECT_TRUE(dt->HasDataTable<DRLevel>());
    // The refused name A_B_C must not leave a table behind under its middle part.
    EXPECT_FALSE(dt->HasDataTable<DRLevel>("B"));
}

TEST_F(TablesAndEvents, EventsArePooledAndCleared) {
    auto* ev = Framework::FrameworkEntry::Get<Framework::EventComponent>();
    // 42 differs both from the id sent and from an empty value, so the checks can tell not yet
    // delivered from delivered.
    std::optional<int> seen = 42;
    int scenes = 0;
    ev->Subscribe<EnemySelectEventArgs>([&](void*, EnemySelectEventArgs& e) { seen = e.EntityID; });
    ev->Subscribe<GameSceneLoadFinishEventArgs>([&](void*, GameSceneLoadFinishEventArgs& e) {
        ++scenes;
        if (e.CallBack) e.CallBack();
    });
    ev->Fire(this, EnemySelectEventArgs::Create(7));
    ev->Fire(this, GameSceneLoadFinishEventArgs::Create(nullptr)); // delivered; no callback to run
    ev->Fire(this, TaskCollectKeyEventArgs::Create(1));            // nobody hears it
    // Fire only queues the event; the handlers run during the next Step, so nothing has changed
    // yet.
    EXPECT_EQ(seen, 42);
    Step();
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(scenes, 1);
    // A pooled record comes back cleared.
    auto* again = Framework::ReferencePool::Acquire<EnemySelectEventArgs>();
    EXPECT_FALSE(again->EntityID.has_value());
    // A record acquired by hand has not gone through Fire, so the test has to return it to the
    // pool itself.
    Framework::ReferencePool::Release(again);
    EXPECT_NE(EnemyDeathEventArgs::EventId(), EnemySelectEventArgs::EventId());
    auto* c = ConcentrateFireEventArgs::Create({}, 3);
    EXPECT_FLOAT_EQ(c->distance, 12.0f);
    Framework::ReferencePool::Release(c);
}
