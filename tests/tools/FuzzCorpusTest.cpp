// Replays each fuzz target's seed corpus, then a short burst of deterministic mutations of it, so
// the inputs that once crashed a loader keep being tried. Seconds, not a fuzzing campaign: the
// fuzz preset runs the real thing.
#include "tools/fuzz/lib/FuzzTargets.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Seeds(const std::string& target) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(Fuzz::CorpusDir(target)))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        seeds.push_back(s.str());
    }
    return seeds;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(FuzzCorpus, SeedsAndTheirMutationsNeitherCrashNorHang) {
    const Fuzz::Target* target = Fuzz::FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    auto seeds = Seeds(GetParam());
    ASSERT_FALSE(seeds.empty());
    auto run = [&](const std::string& input) {
        target->run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    };
    for (auto& seed : seeds)
        run(seed);
    // The same mutations every time, as many as fit in the budget.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    std::uint64_t round = 0;
    while (std::chrono::steady_clock::now() < until && round < 4000)
        for (auto& seed : seeds)
            run(Fuzz::Mutate(seed, round++));
    EXPECT_GT(round, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values("tables", "binaryrows", "maps", "templates", "prefs", "settings",
                                           "qmtable"),
                         [](const auto& info) { return info.param; });
