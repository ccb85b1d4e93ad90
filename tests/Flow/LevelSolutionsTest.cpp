// Every level of the Level table is won by its checked-in solution (tools/maps/solutions), replayed
// from the level's standard start: a change to the game that makes a level unwinnable, or a level
// added without a solution, fails here naming the level. One case per level, so each runs (and
// times out) on its own.
#include "tools/driver/LevelRun.h"
#include "tools/driver/Solution.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LevelSolution : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        driver.Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    Tools::GameDriver driver;
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("qb_solution_" + std::to_string(GetParam()) + "_" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
};

} // namespace

TEST(LevelSolutionTable, ListsLevels) {
    EXPECT_FALSE(Tools::LevelRun::TableLevels().empty()) << "the Level table could not be read";
}

TEST_P(LevelSolution, WinsFromTheLevelsStart) {
    int level = GetParam();
    std::string path = Tools::Solution::SourceDir() + "/" + Tools::Solution::FileName(level);
    ASSERT_TRUE(std::filesystem::exists(path))
        << "level " << level << " has no solution file (" << path << ")";
    std::string error;
    auto solution = Tools::Solution::Load(path, &error);
    ASSERT_TRUE(solution) << "level " << level << ": " << error;
    ASSERT_EQ(solution->level, level) << path << " is the solution of level " << solution->level;
    auto outcome = Tools::Replay(driver, *solution, dataDir.string());
    EXPECT_TRUE(outcome.Won()) << "level " << level << ": " << outcome.Describe();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSolution, ::testing::ValuesIn(Tools::LevelRun::TableLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Level_%02d", info.param);
                             return std::string(name);
                         });
