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
#include <sys/wait.h>
#include <unistd.h>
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

// Runs the current test alone in a fresh copy of this test program; its exit status.
int RunAloneInFreshProcess() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", "quietblade_tests", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(LevelSolutionTable, ListsLevels) {
    EXPECT_FALSE(Tools::LevelRun::TableLevels().empty()) << "the Level table could not be read";
}

TEST_P(LevelSolution, WinsFromTheLevelsStart) {
    int level = GetParam();
    // A replay is exact only as a process's first game (ctest runs each case alone, so this is
    // for a run of the whole program).
    if (Tools::GameDriver::BootsInProcess() > 0) {
        EXPECT_EQ(RunAloneInFreshProcess(), 0) << "level " << level << " (replayed in a fresh process)";
        return;
    }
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
