/*
 * Brings the game to the first playable frame of a level and replays recorded taps from there.
 * Start boots the driver twice on one data dir: a short run that leaves the level number behind,
 * then the real one, which it steps until play begins. Replay builds its options with For, calls
 * Start, then feeds the taps by the level's own clock, LevelFrame, until the level ends or the
 * grace time runs out. The running game lives in the GameDriver passed in, so a successful Start
 * has to come before LevelFrame gives anything but -1.
 */
#include "tools/driver/LevelRun.h"

#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tools {

bool LevelRun::Start(GameDriver& driver, const StartOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    driver.Shutdown();
    // What the Java side of an earlier game in this process left pending (delayed work waits on
    // that game's clock) and the ad stand-in's loaded ads would otherwise carry over.
    Bridge::JavaThreads::Reset();
    Bridge::Services::OverseasAdSdk::Instance().Reset();
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) return fail("cannot make the data dir " + options.dataDir + ": " + ec.message());

    GameDriver::Options boot;
    boot.dataDir = options.dataDir;
    boot.seed = options.seed;
    boot.width = options.width;
    boot.height = options.height;
    boot.draw = options.draw;
    // The save: nothing but the level number.
    boot.startGameFlow = false;
    if (!driver.Boot(boot)) return fail("the game did not start");
    // The number is set between a boot and a shutdown so that it is already in the data dir when
    // the second boot opens it. With the game flow off, no level starts during this run.
    RunTime::GameData::persistentData().SetLevel(options.level);
    driver.Step();
    driver.Shutdown();

    boot.startGameFlow = true;
    if (!driver.Boot(boot)) return fail("the game did not start");
    // The app-open ad comes up over the loading game; a player closes it.
    bool closed = false;
    // Each pass either taps the close button or runs one frame, so the tap comes on the first
    // frame the button is there. The limit is 60 * 60 = 3600 passes, after which the start counts
    // as failed.
    for (int i = 0; i < kMaxStartFrames && !closed; ++i) {
        if (auto p = driver.AdClosePoint()) {
            driver.Tap(p->x, p->y);
            closed = true;
            // The tutorial begins behind the ad: its frame 0 is when the player sees it.
            driver.SetEarliestFrameZero(driver.Frame());
        } else {
            driver.Step();
        }
    }
    if (!closed) return fail("the app-open ad never showed its close button");
    // This wait has a limit of its own, whatever the ad used up. A negative FrameZero means that
    // play has not begun.
    if (!driver.StepUntil([&] { return driver.FrameZero() >= 0; }, kMaxStartFrames))
        return fail("level " + std::to_string(options.level) + " did not begin (state \"" + driver.State() +
                    "\")");
    return true;
}

LevelRun::StartOptions LevelRun::For(const Solution& solution, const std::string& dataDir) {
    StartOptions o;
    o.dataDir = dataDir;
    o.level = solution.level;
    o.seed = solution.seed;
    o.width = solution.width;
    o.height = solution.height;
    return o;
}

std::vector<int> LevelRun::TableLevels() {
    std::vector<int> levels;
    std::ifstream in(std::string(QB_SOURCE_DIR) + "/Assets/GameMain/DataTables/Level.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int id = -1;
        // The read is tested before the value because a failed read sets id to 0, which would pass
        // as a level number. A file that cannot be opened gives an empty list.
        if (fields >> id && id >= 0) levels.push_back(id);
    }
    return levels;
}

// With frame zero at 500 and the driver at 620, the level is at frame 120.
std::int64_t LevelRun::LevelFrame(const GameDriver& driver) {
    return driver.FrameZero() < 0 ? -1 : driver.Frame() - driver.FrameZero();
}

std::string ReplayOutcome::Describe() const {
    std::string at = " at frame " + std::to_string(frame);
    // An error goes first: a replay that never got going still has status None and frame -1, which
    // say nothing useful.
    if (!error.empty()) return error;
    switch (status) {
    case LevelStatus::Won:
        return "won" + at;
    case LevelStatus::Lost:
        return "the player died" + at;
    case LevelStatus::Playing:
        return "still playing" + at + " (the last tap and the grace time are past)";
    default:
        return std::string("the level left play (") + LevelStatusName(status) + ")" + at;
    }
}

ReplayOutcome Replay(GameDriver& driver, const Solution& solution, const std::string& dataDir,
                     std::int64_t graceFrames, bool draw) {
    ReplayOutcome out;
    out.level = solution.level;
    auto start = LevelRun::For(solution, dataDir);
    start.draw = draw;
    if (!LevelRun::Start(driver, start, &out.error)) return out;
    // The level is asked of the game, since the number in the save does not prove which level was
    // started.
    out.level = driver.Level();
    if (out.level != solution.level) {
        out.error = "wrong level started: " + std::to_string(out.level) + " instead of " +
                    std::to_string(solution.level);
        return out;
    }
    auto ended = [&] { return driver.Status() != LevelStatus::Playing; };
    // The grace time counts from the frame the last tap is released on, one after it goes down. A
    // tap on frame 120 with a grace of 3600 lets the level run to frame 3721; without taps it runs
    // to frame 3600.
    std::int64_t last = solution.taps.empty() ? 0 : solution.taps.back().frame + 1;
    for (const auto& tap : solution.taps) {
        // LevelFrame counts completed frames, so a tap for frame 120 is handed over once 119 are
        // done.
        while (!ended() && LevelRun::LevelFrame(driver) < tap.frame - 1)
            driver.Step();
        if (ended()) break;
        driver.Tap(tap.x, tap.y);
    }
    while (!ended() && LevelRun::LevelFrame(driver) < last + graceFrames)
        driver.Step();
    out.status = driver.Status();
    // A win or a death is dated by the driver's own end frame, made relative to frame zero; other
    // outcomes have the frame reached when stepping stopped.
    out.frame = out.status == LevelStatus::Won || out.status == LevelStatus::Lost
                    ? driver.EndFrame() - driver.FrameZero()
                    : LevelRun::LevelFrame(driver);
    return out;
}

} // namespace Tools
