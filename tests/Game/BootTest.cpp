/*
 * Boots the whole game through the harness and checks it from the outside: a run without errors,
 * preferences that outlive a session, tables loaded from the real assets, and input that reaches a
 * button. Work finishes over frames, so the tests step the game between an action and its check.
 */
#include "Engine/Storage/PlayerPrefs.h"
#include "support/GameHarness.h"
#include <filesystem>

namespace {
class BootTest : public TestSupport::GameHarness {};
} // namespace

TEST_F(BootTest, RunsHeadlessAndKeepsPreferencesAcrossSessions) {
    Step(30);
    EXPECT_EQ(log.ErrorCount(), 0u);
    Engine::PlayerPrefs::SetInt("boot.test", 7);
    Step();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
    // Shutdown and Boot make a second session on the same data directory, so the value has to come
    // through from the first one.
    Shutdown();
    Boot();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("boot.test"), 7);
    EXPECT_TRUE(Screenshot((dataDir / "shot.png").string()));
}

#include "Framework/DataTable/DataTableComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

TEST_F(BootTest, TheBootedGameLoadsItsTablesFromTheAssets) {
    Step(); // the entry starts
    auto* dt = RunTime::GameEntry::DataTable();
    ASSERT_NE(dt, nullptr);
    for (const char* name : {"Level", "TileInfo", "EntityAssets", "UIForm"})
        ASSERT_TRUE(RunTime::DataTableExtension::LoadDataTable(
            *dt, name, RunTime::AssetUtility::GetDataTableAsset(name, false), {}));
    // Loading takes further frames, so this steps until UIForm, the last table requested, has
    // rows. The null check covers the frames before that table can be found.
    ASSERT_TRUE(StepUntil(
        [&] {
            auto* t = dt->GetDataTable<RunTime::DRUIForm>();
            return t && t->Count() > 0;
        },
        10));
    auto* level = dt->GetDataTable<RunTime::DRLevel>()->GetDataRow(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->AssetPath, "Assets/GameMain/ScriptableObject/LevelData/Level_00.asset");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

TEST_F(BootTest, TapsReachAButtonThroughTheBootedUi) {
    Step();
    auto* canvasGo = Engine::RectTransform::Create(app->scene(), "HarnessCanvas")->gameObject();
    canvasGo->AddComponent<Engine::Canvas>();
    // Parented to the canvas, so the harness finds it under the path "HarnessCanvas/Go".
    auto* buttonGo = Engine::RectTransform::Create(app->scene(), "Go", canvasGo->transform())->gameObject();
    auto* rt = buttonGo->GetComponent<Engine::RectTransform>();
    rt->SetSizeDelta({200, 100});
    buttonGo->AddComponent<Engine::Image>();
    auto* button = buttonGo->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();
    // The counter must go from 0 to 1 on the tap and to 2 on the click, so each raises onClick
    // exactly once.
    ASSERT_TRUE(TapNode("HarnessCanvas/Go"));
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(ClickNode("HarnessCanvas/Go"));
    EXPECT_EQ(clicks, 2);
    // An unknown path is reported as false, which is why the calls above are asserted.
    EXPECT_FALSE(TapNode("HarnessCanvas/Nope"));
}
