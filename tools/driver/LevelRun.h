#pragma once
// The standard start of a level and the replay of a solution from it. Every tool and test that
// plays a level from a fresh save starts it here, so a solution means the same game everywhere:
//   1. the data dir is made empty and the save given only the level number (a quiet boot that
//      writes it and quits);
//   2. the game boots with its flow on that dir, with the solution's seed and screen;
//   3. the app-open stand-in ad, shown at every launch, is closed by a tap on its close button
//      (the start's own tap, not the solution's);
//   4. the game runs to the frame the level's play state begins: that is the level's frame 0
//      (the tutorial begins behind the ad: its frame 0 is the frame the ad was closed on).
// Frame numbers of a level count from there; the first frame a tap can be on is frame 1.
// The start is exact in a fresh process (as each replay test and each solver attempt runs); a later
// start in the same process drops what the Java side and the ad stand-in kept, but the game keeps
// some process-wide counters (entity serial numbers), so it need not replay frame for frame.
#include "tools/driver/GameDriver.h"
#include "tools/driver/Solution.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

class LevelRun {
public:
    struct StartOptions {
        std::string dataDir;
        int level = 0;
        std::uint32_t seed = 1234;
        int width = 540, height = 1080;
        bool draw = false; // see GameDriver::Options::draw
    };
    // False with the reason when the game did not start or did not reach the level's play.
    static bool Start(GameDriver& driver, const StartOptions& options, std::string* error);
    static StartOptions For(const Solution& solution, const std::string& dataDir);
    // The level numbers of the Level table the game reads (a level past its end is played as a
    // random earlier one, so only these have a level of their own).
    static std::vector<int> TableLevels();
    // The frame of the level now (frames completed since frame 0); -1 before its play began.
    static std::int64_t LevelFrame(const GameDriver& driver);

    static constexpr int kMaxStartFrames = 60 * 60;
};

struct ReplayOutcome {
    int level = -1; // the level that was played
    LevelStatus status = LevelStatus::None;
    std::int64_t frame = -1; // the level frame the game ended on, or the last frame played
    std::string error;       // the start failed, or another level than the solution's started
    bool Won() const { return error.empty() && status == LevelStatus::Won; }
    // One line: "won at frame F", "the player died at frame F", "still playing at frame F", ...
    std::string Describe() const;
};

// Plays the solution's taps from the level's start on that data dir, until the level ends or
// graceFrames after the last tap; draw: every frame drawn (see GameDriver::Options::draw).
ReplayOutcome Replay(GameDriver& driver, const Solution& solution, const std::string& dataDir,
                     std::int64_t graceFrames = 60 * 60, bool draw = false);

} // namespace Tools
