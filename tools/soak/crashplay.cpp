// The crash-safety test's driver: plays the game headless on a data dir until a level is won (by
// its solution's taps), then through the success form (no thanks) into the next
// level, printing where it is. Asked to, it stops right after a chosen frame counted from the win
// (the frame's saving done) and waits there to be killed. With --report it only starts the game
// on the data dir and prints what the save holds.
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "tools/driver/GameDriver.h"
#include "tools/driver/LevelRun.h"
#include "tools/driver/Solution.h"
#include "tools/lib/ToolFlags.h"
#include "tools/soak/lib/PlayTaps.h"
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char* kUsage =
    "Usage: crashplay --data-dir DIR [--solution FILE | --level N] [--stop-after-win N]\n"
    "                 [--frames-after-win N] [--announce]\n"
    "       crashplay --data-dir DIR --report\n"
    "Starts the level on DIR from a fresh save (the level's standard start; DIR is emptied),\n"
    "wins it by the solution's taps (or, for --level, default 1, by walking at the guards),\n"
    "then plays on through the success form into the next level, printing:\n"
    "  won FRAME level L gems-before G level-gems g keys-before K level-keys k\n"
    "  next FRAME level L      (the next level's play has begun)\n"
    "  done FRAME\n"
    "  --stop-after-win N   after the N-th frame from the win (0: the frame of the win) has\n"
    "                       saved, print \"stopped FRAME level-gems g\" (the gems picked up in\n"
    "                       the won level by then) and wait to be killed\n"
    "  --frames-after-win N frames to go on after the win before quitting (default 900)\n"
    "  --announce           print \"frame FRAME level-gems g\" after every frame from the win on\n"
    "  --report             start the game on DIR and print\n"
    "                       \"saved level L gems G keys K win-record 0|1\", one\n"
    "                       \"set-aside NAME\" line per file the game set aside, then quit\n"
    "Exit status: 0 done, 1 the level was not won or the game did not start, 2 bad flags.\n";

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int Report(Tools::GameDriver& game) {
    if (!game.StepUntil([&] { return game.Mode() != nullptr; }, 1800)) return 1;
    game.Step(2);
    auto& saved = RunTime::GameData::persistentData();
    Say("saved level " + std::to_string(saved.Level()) + " gems " + std::to_string(saved.Gem()) + " keys " +
        std::to_string(saved.Key()) + " win-record " + (saved.HasWin() ? "1" : "0"));
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(game.App()->options().dataDir, ec))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            Say("set-aside " + e.path().filename().string());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    auto flags = Tools::ToolFlags::Parse(
        {argv + 1, argv + argc}, {"--report", "--announce"},
        {"--data-dir", "--solution", "--level", "--stop-after-win", "--frames-after-win"}, 0);
    if (int code = flags.ExitCode("crashplay", kUsage); code >= 0) return code;
    if (!flags.Has("--data-dir")) {
        std::fprintf(stderr, "crashplay: --data-dir is needed\n%s", kUsage);
        return 2;
    }
    long stopAfter = -1, framesAfter = 900, levelNumber = 1;
    try {
        if (flags.Has("--stop-after-win")) stopAfter = std::stol(flags.Value("--stop-after-win"));
        framesAfter = std::stol(flags.Value("--frames-after-win", "900"));
        levelNumber = std::stol(flags.Value("--level", "1"));
    } catch (const std::exception&) {
        std::fprintf(stderr, "crashplay: a number is needed\n%s", kUsage);
        return 2;
    }
    std::string dataDir = flags.Value("--data-dir");
    // Warnings and errors on stderr, which the test keeps beside each run.
    Engine::Debug::SetEcho(true);
    Tools::GameDriver game;

    if (flags.Has("--report")) {
        Tools::GameDriver::Options boot;
        boot.dataDir = dataDir;
        boot.draw = false;
        if (!game.Boot(boot)) return 1;
        return Report(game);
    }

    // The level from its standard start, won by its solution or by walking at the guards.
    std::string error;
    if (flags.Has("--solution")) {
        auto solution = Tools::Solution::Load(flags.Value("--solution"), &error);
        if (!solution) {
            std::fprintf(stderr, "crashplay: %s\n", error.c_str());
            return 1;
        }
        auto outcome = Tools::Replay(game, *solution, dataDir);
        if (!outcome.Won()) {
            Say("not-won " + outcome.Describe());
            return 1;
        }
    } else {
        Tools::LevelRun::StartOptions start;
        start.dataDir = dataDir;
        start.level = static_cast<int>(levelNumber);
        if (!Tools::LevelRun::Start(game, start, &error)) {
            std::fprintf(stderr, "crashplay: %s\n", error.c_str());
            return 1;
        }
        for (int i = 0; i < 60 * 300 && game.Status() == Tools::LevelStatus::Playing; ++i) {
            if (Tools::PlayTaps::CloseAd(game)) continue;
            if (i % 20 == 0 && Tools::PlayTaps::ChaseNearestGuard(game)) continue;
            game.Step();
        }
        if (game.Status() != Tools::LevelStatus::Won) {
            Say(std::string("not-won ") + Tools::LevelStatusName(game.Status()));
            return 1;
        }
    }
    const std::int64_t winFrame = game.EndFrame();
    {
        auto& saved = RunTime::GameData::persistentData();
        auto& level = RunTime::GameData::transientData();
        // What the save held before the win's payout, which comes later.
        Say("won " + std::to_string(winFrame) + " level " + std::to_string(game.Level()) + " gems-before " +
            std::to_string(saved.Gem()) + " level-gems " + std::to_string(level.GemCount) + " keys-before " +
            std::to_string(saved.Key()) + " level-keys " + std::to_string(level.KeyCount));
    }
    bool announce = flags.Has("--announce");
    // Gems picked up in the won level so far: the player may still pick up what the last guard
    // dropped, and those belong to the win too.
    auto* wonMode = game.Mode();
    int levelGems = RunTime::GameData::transientData().GemCount;
    // Checked at the end of each frame, after the frame's saving: a stop there is a kill between
    // two frames, with everything the frame wrote on disk.
    auto atFrameEnd = [&](std::int64_t frame) {
        if (game.Mode() == wonMode) levelGems = RunTime::GameData::transientData().GemCount;
        std::string gems = " level-gems " + std::to_string(levelGems);
        if (announce) Say("frame " + std::to_string(frame) + gems);
        if (stopAfter >= 0 && frame >= winFrame + stopAfter) {
            Say("stopped " + std::to_string(frame) + gems);
            for (;;)
                ::pause();
        }
    };
    atFrameEnd(game.Frame());
    game.App()->AddPhaseHook(Engine::FramePhase::EndOfFrame, 1000, [&] { atFrameEnd(game.Frame() + 1); });

    // The success form: no thanks, then on into the next level.
    bool next = false;
    while (game.Frame() < winFrame + framesAfter) {
        if (!Tools::PlayTaps::CloseAd(game) &&
            !(game.Frame() % 10 == 0 && Tools::PlayTaps::Button(game, "NoWatchTvBtn")))
            game.Step();
        if (!next && game.Mode() && game.Mode() != wonMode && game.Status() == Tools::LevelStatus::Playing) {
            next = true;
            Say("next " + std::to_string(game.Frame()) + " level " + std::to_string(game.Level()));
        }
    }
    Say("done " + std::to_string(game.Frame()));
    game.Shutdown();
    return 0;
}
