// The level solver: searches the taps that win a level through the headless game driver and
// writes them as the level's solution file; replays a solution file to check it; turns a plan
// (cell targets, strikes and waits) into a solution by playing it. One line per level.
#include "Engine/Core/Debug.h"
#include "tools/driver/GameDriver.h"
#include "tools/driver/LevelRun.h"
#include "tools/driver/Solution.h"
#include "tools/lib/ToolFlags.h"
#include "tools/solver/lib/LevelSearch.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Shown for help and after every bad argument. The defaults quoted here are set separately in
// main, so the two must change together.
const char* kUsage =
    "Usage: solver [options]\n"
    "  Searches, checks or records the taps that win a level of the game, played headless.\n"
    "  --level N         the level to solve (repeatable as a range: --level 3-7)\n"
    "  --out DIR         where solution files go (default: the source tree's tools/maps/solutions)\n"
    "  --attempts N      attempts per level before giving up (default 60)\n"
    "  --max-frames N    frames an attempt may play (default 10800, three minutes)\n"
    "  --seed N          the game's random seed (default 1234)\n"
    "  --search-seed N   the search's own random seed (default 1)\n"
    "  --verify FILE     replay a solution file and report the win or what happened\n"
    "  --plan FILE       play a plan file on --level N and write the taps it made as the solution\n"
    "  --shot FILE       with --verify: a screenshot of the frame the level ended on\n"
    "  --draw            with --verify: draw every frame (the game must play the same)\n"
    "  --verbose         one line per attempt, and the game's log\n"
    "  --help            show this text\n"
    "  Exit status: 0 when every level asked for was won, 1 when one was not, 2 on bad arguments.\n";

// Accepts a string only when all of it is a number: "12x" stops after 2 of 3 characters and fails.
// Empty or overflowing input makes stoll throw, which also comes back as false. Out may have been
// written even on failure, so callers must check the result.
bool ParseNumber(const std::string& s, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// "5" gives 5 to 5 and "3-7" gives 3 to 7. "7-3" is refused, and so is "-3", whose part before the
// dash is empty. The bounds are written only on success.
bool ParseRange(const std::string& s, int& from, int& to) {
    long long a = 0, b = 0;
    auto dash = s.find('-');
    if (dash == std::string::npos) {
        if (!ParseNumber(s, a) || a < 0) return false;
        from = to = static_cast<int>(a);
        return true;
    }
    if (!ParseNumber(s.substr(0, dash), a) || !ParseNumber(s.substr(dash + 1), b) || a < 0 || b < a)
        return false;
    from = static_cast<int>(a);
    to = static_cast<int>(b);
    return true;
}

// Uses the steady clock, so a change of the system time cannot distort the figure.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    // Flags in the first list stand alone; those in the second take a value.
    auto flags = Tools::ToolFlags::Parse({argv + 1, argv + argc}, {"--verbose", "--draw"},
                                         {"--level", "--out", "--attempts", "--max-frames", "--seed",
                                          "--search-seed", "--verify", "--plan", "--shot"},
                                         0);
    // A negative code means carry on; anything else is the status to leave with.
    if (int code = flags.ExitCode("solver", kUsage); code >= 0) return code;
    auto bad = [](const std::string& why) {
        std::fprintf(stderr, "solver: %s\n%s", why.c_str(), kUsage);
        return 2;
    };
    // 60 * 180 is 10800 frames, three minutes at 60 frames a second.
    long long attempts = 60, maxFrames = 60 * 180, seed = 1234, searchSeed = 1;
    if (flags.Has("--attempts") && (!ParseNumber(flags.Value("--attempts"), attempts) || attempts < 1))
        return bad("--attempts needs a positive number");
    if (flags.Has("--max-frames") && (!ParseNumber(flags.Value("--max-frames"), maxFrames) || maxFrames < 1))
        return bad("--max-frames needs a positive number");
    // The limit is the largest value that fits the 32 bits the seed is cast to further down.
    if (flags.Has("--seed") && (!ParseNumber(flags.Value("--seed"), seed) || seed < 0 || seed > 0xFFFFFFFFll))
        return bad("--seed needs a number from 0 to 4294967295");
    if (flags.Has("--search-seed") && (!ParseNumber(flags.Value("--search-seed"), searchSeed) ||
                                       searchSeed < 0 || searchSeed > 0xFFFFFFFFll))
        return bad("--search-seed needs a number from 0 to 4294967295");
    // -1 stands for no level given; ParseRange never yields a negative one.
    int from = -1, to = -1;
    if (flags.Has("--level") && !ParseRange(flags.Value("--level"), from, to))
        return bad("--level needs a level number or a range such as 3-7");
    bool verify = flags.Has("--verify"), plan = flags.Has("--plan");
    if (verify && plan) return bad("--verify and --plan do not go together");
    if (!verify && (flags.Has("--shot") || flags.Has("--draw")))
        return bad("--shot and --draw go with --verify");
    // With --verify the level comes from the solution file, so --level is not required.
    if (!verify && from < 0) return bad("say which level: --level N (or --verify FILE)");
    if (plan && from != to) return bad("--plan plays one level");

    bool verbose = flags.Has("--verbose");
    Engine::Debug::SetEcho(verbose);
    std::string outDir = flags.Value("--out", Tools::Solution::SourceDir());
    // The process id in the name keeps solvers running side by side out of each other's data.
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("qb_solver_" + std::to_string(::getpid()))).string();
    Tools::GameDriver driver;
    int failures = 0;

    if (verify) {
        std::string error;
        auto solution = Tools::Solution::Load(flags.Value("--verify"), &error);
        if (!solution) {
            std::fprintf(stderr, "solver: %s\n", error.c_str());
            return 1;
        }
        auto t0 = std::chrono::steady_clock::now();
        auto outcome = Tools::Replay(driver, *solution, dataDir, 60 * 60, flags.Has("--draw"));
        // Taken after the replay has returned, so it shows the frame play stopped on. Failing to
        // save it prints a warning but leaves the exit status alone.
        if (flags.Has("--shot") && driver.Booted() && !driver.Screenshot(flags.Value("--shot")))
            std::fprintf(stderr, "solver: could not save %s\n", flags.Value("--shot").c_str());
        std::string note;
        // A win on another frame than the recorded one is pointed out but still counts as a win.
        if (outcome.Won() && solution->winFrame && *solution->winFrame != outcome.frame)
            note = " (the file says " + std::to_string(*solution->winFrame) + ")";
        std::printf("level %d: %s%s, %zu taps, %.1f s (frame 0 was frame %lld of the game)\n",
                    solution->level, outcome.Describe().c_str(), note.c_str(), solution->taps.size(),
                    Seconds(t0), static_cast<long long>(driver.FrameZero()));
        // Adds 1 when the replay did not win.
        failures += !outcome.Won();
    } else {
        // The whole range is checked before the first level is played, so a wrong number at its
        // end does not surface after a long search.
        auto table = Tools::LevelRun::TableLevels();
        for (int level = from; level <= to; ++level)
            if (std::find(table.begin(), table.end(), level) == table.end()) {
                std::fprintf(stderr, "solver: level %d is not in the Level table\n", level);
                return 2;
            }
        std::error_code ec;
        // The error code is not examined here; trouble with the folder is left to show when a
        // solution is saved.
        std::filesystem::create_directories(outDir, ec);
        for (int level = from; level <= to; ++level) {
            auto t0 = std::chrono::steady_clock::now();
            // Plan and search share these options, so both start the level with the same data
            // folder and game seed.
            Tools::LevelRun::StartOptions start;
            start.dataDir = dataDir;
            start.level = level;
            start.seed = static_cast<std::uint32_t>(seed);
            Tools::SearchResult found;
            if (plan) {
                std::ifstream f(flags.Value("--plan"));
                if (!f) {
                    std::fprintf(stderr, "solver: cannot read %s\n", flags.Value("--plan").c_str());
                    return 1;
                }
                std::stringstream text;
                text << f.rdbuf();
                auto r = Tools::RunPlan(driver, start, text.str(), flags.Value("--plan"), maxFrames);
                // An error of the run as a whole ends the program with status 2, while the
                // attempt's own error is carried into the outcome below.
                if (!r.error.empty()) {
                    std::fprintf(stderr, "solver: %s\n", r.error.c_str());
                    return 2;
                }
                found.attempts = 1;
                // Filled in only to borrow Won and Describe, so a plan is judged by the same rule
                // as a replayed solution.
                Tools::ReplayOutcome o;
                o.status = r.attempt.status;
                o.frame = r.attempt.frame;
                o.error = r.attempt.error;
                found.lastFailure = o.Describe();
                found.won = o.Won();
                found.solution.level = level;
                found.solution.seed = start.seed;
                // Set even when the plan lost, which does no harm because only a won level is
                // saved.
                found.solution.winFrame = r.attempt.frame;
                found.solution.taps = r.attempt.taps;
                found.solution.notes.push_back(
                    "recorded from the plan " +
                    std::filesystem::path(flags.Value("--plan")).filename().string());
            } else {
                Tools::SearchOptions o;
                o.start = start;
                o.attempts = static_cast<int>(attempts);
                o.maxFrames = maxFrames;
                o.seed = static_cast<std::uint32_t>(searchSeed);
                // Left unset without --verbose, so the search has no log function to call.
                if (verbose) o.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
                found = Tools::LevelSearch::Search(driver, o);
            }
            std::string path = outDir + "/" + Tools::Solution::FileName(level);
            // Only a win reaches the disk, so a failed search leaves an earlier solution file for
            // the level as it was.
            if (found.won) {
                std::string error;
                if (!found.solution.Save(path, &error)) {
                    std::fprintf(stderr, "solver: %s\n", error.c_str());
                    // A solution that cannot be saved ends the run at once; the remaining levels
                    // are not tried.
                    return 1;
                }
                std::printf("level %d: won at frame %lld with %zu taps after %d attempt(s), %.1f s -> %s\n",
                            level, static_cast<long long>(*found.solution.winFrame),
                            found.solution.taps.size(), found.attempts, Seconds(t0), path.c_str());
            } else {
                std::printf("level %d: not solved after %d attempt(s), %.1f s (last: %s)\n", level,
                            found.attempts, Seconds(t0), found.lastFailure.c_str());
                ++failures;
            }
            // Shows each level's line as soon as it is done, even when the output goes to a pipe
            // or file.
            std::fflush(stdout);
        }
    }
    // The driver is shut down before the data folder it worked in is removed.
    driver.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    // The count is reduced to a flag: three lost levels still exit with 1.
    return failures ? 1 : 0;
}
