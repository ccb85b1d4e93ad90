#pragma once
// The solver's offline search around its policy (SolverPolicy.h). The game is deterministic under
// the driver, so an attempt is: the level's standard start, a prefix of taps replayed exactly,
// then the policy playing on, while every tap is recorded. When an attempt loses, the next one
// keeps the taps of the best attempt so far up to a point some seconds before its loss, waits a
// random while there and lets a policy with another seed go on; now and then it starts over with
// other policy settings. The first won attempt is the solution.
//
// Every attempt runs in a child process of its own (forked from the search, which never boots the
// game itself), so it starts from exactly the state a fresh process has, as a replay of the written
// solution does: the game keeps process-wide state (entity serial numbers, the SDK stand-ins) that
// a second boot in the same process would inherit.
//
// A plan (a hand-made solution) is turned into taps the same way: its steps run against the live
// game, and the taps they make are recorded with their frames.
#include "tools/driver/GameDriver.h"
#include "tools/driver/LevelRun.h"
#include "tools/driver/Solution.h"
#include "tools/solver/lib/SolverPolicy.h"
#include <functional>
#include <string>
#include <vector>

namespace Tools {

struct AttemptResult {
    std::vector<SolutionTap> taps;
    LevelStatus status = LevelStatus::None;
    std::int64_t frame = 0; // level frame of the end, or of the time limit
    int guardsLeft = 0;
    std::string error; // the start failed
};

struct SearchOptions {
    LevelRun::StartOptions start;
    int attempts = 60;
    std::int64_t maxFrames = 60 * 180; // an attempt still playing after this has failed
    std::uint32_t seed = 1;
    std::function<void(const std::string&)> log; // one line per attempt, when set
};

struct SearchResult {
    bool won = false;
    Solution solution;
    int attempts = 0;
    std::string lastFailure;
};

class LevelSearch {
public:
    // One attempt: the prefix's taps, then waitFrames of nothing, then the policy.
    static AttemptResult Run(GameDriver& driver, const LevelRun::StartOptions& start,
                             const std::vector<SolutionTap>& prefix, std::int64_t waitFrames,
                             const PolicyParams& params, std::int64_t maxFrames);
    // Run, in a forked child process; the driver given must not have booted in this process.
    static AttemptResult RunIsolated(GameDriver& driver, const LevelRun::StartOptions& start,
                                     const std::vector<SolutionTap>& prefix, std::int64_t waitFrames,
                                     const PolicyParams& params, std::int64_t maxFrames);
    static SearchResult Search(GameDriver& driver, const SearchOptions& options);
};

// A plan file, one step a line ('#' starts a comment); the steps begin once the player has walked
// in:
//   wait N        N frames without a tap
//   goto X Y      a tap on the centre of cell (X, Y); then wait until the player stands still
//   strike        a tap on the nearest guard; then wait until it is down (at most 10 s)
//   lead          a tap on the ring of a lead that stops the game (waits for it first)
//   hint          a tap on the tutorial's hint (waits for it first)
//   tap X Y       a tap at screen pixels
//   policy        the solver's policy plays on to the end of the level
struct PlanResult {
    AttemptResult attempt;
    std::string error; // a bad plan line
};
PlanResult RunPlan(GameDriver& driver, const LevelRun::StartOptions& start, const std::string& planText,
                   const std::string& planName, std::int64_t maxFrames);

} // namespace Tools
