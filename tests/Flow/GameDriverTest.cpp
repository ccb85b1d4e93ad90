// The driver's reading of a level's outcome, on which every replay's verdict rests: a death is a
// loss, a revival plays on, the last guard's death is a win; and the standard start lands on the
// level asked for with its play begun.
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "tools/driver/LevelRun.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using namespace RunTime;
using Tools::LevelStatus;

TEST(GameDriver, ReadsALossARevivalAndAWinOfTheLevelInPlay) {
    auto dir = std::filesystem::temp_directory_path() /
               ("qb_driver_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    Tools::GameDriver driver;
    Tools::LevelRun::StartOptions start;
    start.dataDir = dir.string();
    start.level = 1;
    std::string error;
    ASSERT_TRUE(Tools::LevelRun::Start(driver, start, &error)) << error;
    EXPECT_EQ(driver.Level(), 1);
    EXPECT_EQ(driver.Status(), LevelStatus::Playing);
    EXPECT_EQ(Tools::LevelRun::LevelFrame(driver), 0);
    ASSERT_TRUE(driver.StepUntil([&] { return driver.Player() && driver.Player()->entered; }, 1200));
    ASSERT_FALSE(driver.Guards().empty());
    EXPECT_GT(driver.Guards().front().coneRange, 0.0f);
    auto fire = [](Framework::GameEventArgs* e) { GameEntry::Event()->Fire(nullptr, e); };

    fire(PlayerDeathEventArgs::Create());
    ASSERT_TRUE(driver.StepUntil([&] { return driver.Status() != LevelStatus::Playing; }, 60));
    EXPECT_EQ(driver.Status(), LevelStatus::Lost);
    EXPECT_GE(driver.EndFrame(), driver.FrameZero());

    driver.StepSeconds(3.5);
    driver.Mode()->RevivePlayer({});
    driver.Step();
    EXPECT_EQ(driver.Status(), LevelStatus::Playing);
    EXPECT_EQ(driver.EndFrame(), -1);

    std::vector<int> guards(GameData::transientData().EnemySet.begin(),
                            GameData::transientData().EnemySet.end());
    for (int id : guards)
        fire(EnemyDeathEventArgs::Create(id, {}));
    ASSERT_TRUE(driver.StepUntil([&] { return driver.Status() != LevelStatus::Playing; }, 60));
    EXPECT_EQ(driver.Status(), LevelStatus::Won);
    driver.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
