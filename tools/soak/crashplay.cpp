// The crash-safety test's driver: plays the game headless on a data dir until a level is won (by
// its solution's taps), then through the success form (no thanks), with --treasure through the
// key chests, into the next level, printing where it is and what the player holds. Asked to, it
// stops right after a chosen frame counted from the win (the frame's saving done) and waits there
// to be killed. With --report it only starts the game on the data dir and prints what the save
// holds.
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/UI/RunTime/TreasureItem.h"
#include "GameMain/Scripts/UI/TreasureForm.h"
#include "tools/driver/GameDriver.h"
#include "tools/driver/LevelRun.h"
#include "tools/driver/Solution.h"
#include "tools/lib/ToolFlags.h"
#include "tools/soak/lib/PlayTaps.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char* kUsage =
    "Usage: crashplay --data-dir DIR [--solution FILE | --level N [--treasure]] [--stop-after-win N]\n"
    "                 [--frames-after-win N] [--announce]\n"
    "       crashplay --data-dir DIR --report\n"
    "Starts the level on DIR from a fresh save (the level's standard start; DIR is emptied),\n"
    "wins it by the solution's taps (or, for --level, default 1, by walking at the guards),\n"
    "then plays on through the success form into the next level, printing:\n"
    "  won FRAME level L gems-before G level-gems g keys-before K level-keys k\n"
    "  next FRAME level L      (the next level's play has begun)\n"
    "  done FRAME\n"
    "  --treasure           hold three keys from the level's start, so the win opens the key\n"
    "                       chests: open three, watch the ad for three more keys, open those,\n"
    "                       no thanks, collect; printing \"treasure-open FRAME\",\n"
    "                       \"treasure-keys FRAME K\" (keys left on the form), \"collect FRAME\",\n"
    "                       \"level-raised FRAME\" and \"treasure-closed FRAME\"; the run ends\n"
    "                       120 frames into the next level\n"
    "  --stop-after-win N   after the N-th frame from the win (0: the frame of the win) has\n"
    "                       saved, print \"stopped FRAME HOLDING\" and wait to be killed\n"
    "  --frames-after-win N frames to go on after the win before quitting (default 900)\n"
    "  --announce           print \"frame FRAME HOLDING\" after every frame from the win on\n"
    "  HOLDING: \"level-gems g held-gems G held-keys K skins S\": the gems picked up in the won\n"
    "           level by then; the saved gems and keys (the win's once the success form has\n"
    "           paid them) with, on an open treasure form, the gems of its opened chests not yet\n"
    "           collected and its keys not yet used; the skins owned\n"
    "  --report             start the game on DIR and print\n"
    "                       \"saved level L gems G keys K skins S win-record 0|1\", one\n"
    "                       \"set-aside NAME\" line per file the game set aside, then quit\n"
    "Exit status: 0 done, 1 the level was not won or the game did not start, 2 bad flags.\n";

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Skins owned by the save.
int SkinsOwned() {
    auto* store = RunTime::GameEntry::Setting();
    std::string owned = store ? store->GetString(RunTime::Constant::Setting::OwnSkin, "0") : "0";
    return 1 + static_cast<int>(std::count(owned.begin(), owned.end(), ','));
}

// The treasure form from its opening to its close.
RunTime::TreasureForm* OpenTreasure(Tools::GameDriver& game) {
    for (auto* form : game.App()->scene().FindObjectsOfType<RunTime::TreasureForm>())
        if (form->Available()) return form;
    return nullptr;
}

// What the player holds, read from the game, not from its record of a win: the saved gems and
// keys, and what an open treasure form owes them until they collect.
std::string Holding(Tools::GameDriver& game) {
    auto& saved = RunTime::GameData::persistentData();
    int gems = saved.Gem(), keys = saved.Key();
    if (auto* form = OpenTreasure(game); form && !form->Collecting()) {
        keys += form->KeyCount();
        for (const auto& chest : form->Chests())
            if (chest && chest->Type() == RunTime::TreasureItem::TreasureRewardType::Gem)
                gems += chest->GemCount;
    }
    return " held-gems " + std::to_string(gems) + " held-keys " + std::to_string(keys) + " skins " +
           std::to_string(SkinsOwned());
}

bool TapChest(Tools::GameDriver& game, RunTime::TreasureItem* chest) {
    auto* rt = chest ? chest->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return false;
    Engine::Rect r = rt->screenRect();
    game.Tap(r.x + r.width / 2, r.y + r.height / 2);
    return true;
}

// The key chests as a player goes through them, one tap each time it is due: three chests, the
// ad for three more keys, three more chests, no thanks, collect.
class TreasurePlay {
public:
    static constexpr int kChests = 6;
    static constexpr int kPace = 30; // frames between two taps

    // True when it tapped (two frames stepped).
    bool Tap(Tools::GameDriver& game, RunTime::TreasureForm& form) {
        if (_due < 0) _due = game.Frame() + kPace;
        if (game.Frame() < _due || game.AdShown()) return false;
        bool tapped = false;
        if (form.KeyCount() > 0 && _opened < kChests &&
            static_cast<std::size_t>(_opened) < form.Chests().size())
            tapped = TapChest(game, form.Chests()[static_cast<std::size_t>(_opened++)].Get());
        else if (_opened < kChests) // out of keys: the ad, then wait for its keys
            tapped = !_watched && (_watched = Tools::PlayTaps::Button(game, "watchTv_Btn"));
        else
            tapped = Tools::PlayTaps::Button(game, "noWatchTv_Btn") ||
                     Tools::PlayTaps::Button(game, "collect_btn");
        if (tapped) _due = game.Frame() + kPace;
        return tapped;
    }

private:
    std::int64_t _due = -1;
    int _opened = 0;
    bool _watched = false;
};

// Prints the treasure form's steps as they happen, seen at the end of each frame.
class TreasureWatch {
public:
    void See(Tools::GameDriver& game, std::int64_t frame) {
        auto* form = OpenTreasure(game);
        std::string at = " " + std::to_string(frame);
        if (form && !_open) Say("treasure-open" + at);
        if (!form && _open) Say("treasure-closed" + at);
        _open = form != nullptr;
        int level = RunTime::GameData::persistentData().Level();
        if (_level >= 0 && level != _level) Say("level-raised" + at);
        _level = level;
        if (!form) return;
        if (form->KeyCount() != _keys) Say("treasure-keys" + at + " " + std::to_string(form->KeyCount()));
        _keys = form->KeyCount();
        if (form->Collecting() && !_collecting) Say("collect" + at);
        _collecting = form->Collecting();
    }

private:
    bool _open = false, _collecting = false;
    int _keys = -1, _level = -1;
};

int Report(Tools::GameDriver& game) {
    if (!game.StepUntil([&] { return game.Mode() != nullptr; }, 1800)) return 1;
    game.Step(2);
    auto& saved = RunTime::GameData::persistentData();
    Say("saved level " + std::to_string(saved.Level()) + " gems " + std::to_string(saved.Gem()) + " keys " +
        std::to_string(saved.Key()) + " skins " + std::to_string(SkinsOwned()) + " win-record " +
        (saved.HasWin() ? "1" : "0"));
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(game.App()->options().dataDir, ec))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            Say("set-aside " + e.path().filename().string());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    auto flags = Tools::ToolFlags::Parse(
        {argv + 1, argv + argc}, {"--report", "--announce", "--treasure"},
        {"--data-dir", "--solution", "--level", "--stop-after-win", "--frames-after-win"}, 0);
    if (int code = flags.ExitCode("crashplay", kUsage); code >= 0) return code;
    if (!flags.Has("--data-dir")) {
        std::fprintf(stderr, "crashplay: --data-dir is needed\n%s", kUsage);
        return 2;
    }
    long stopAfter = -1, framesAfter = 900, levelNumber = 1;
    try {
        if (flags.Has("--stop-after-win")) stopAfter = std::stol(flags.Value("--stop-after-win"));
        framesAfter = std::stol(flags.Value("--frames-after-win", flags.Has("--treasure") ? "3600" : "900"));
        levelNumber = std::stol(flags.Value("--level", "1"));
    } catch (const std::exception&) {
        std::fprintf(stderr, "crashplay: a number is needed\n%s", kUsage);
        return 2;
    }
    std::string dataDir = flags.Value("--data-dir");
    const bool treasure = flags.Has("--treasure");
    if (treasure && flags.Has("--solution")) {
        std::fprintf(stderr, "crashplay: --treasure goes with --level\n%s", kUsage);
        return 2;
    }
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
        // Three keys held: the win opens the key chests.
        if (treasure) RunTime::GameData::persistentData().SetKey(3);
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
    TreasureWatch watch;
    auto atFrameEnd = [&](std::int64_t frame) {
        if (game.Mode() == wonMode) levelGems = RunTime::GameData::transientData().GemCount;
        if (treasure) watch.See(game, frame);
        std::string gems = " level-gems " + std::to_string(levelGems) + Holding(game);
        if (announce) Say("frame " + std::to_string(frame) + gems);
        if (stopAfter >= 0 && frame >= winFrame + stopAfter) {
            Say("stopped " + std::to_string(frame) + gems);
            for (;;)
                ::pause();
        }
    };
    atFrameEnd(game.Frame());
    game.App()->AddPhaseHook(Engine::FramePhase::EndOfFrame, 1000, [&] { atFrameEnd(game.Frame() + 1); });

    // The success form: no thanks, the key chests, then on into the next level.
    std::int64_t next = -1;
    TreasurePlay chests;
    while (game.Frame() < winFrame + framesAfter && !(treasure && next >= 0 && game.Frame() >= next + 120)) {
        auto* form = treasure ? OpenTreasure(game) : nullptr;
        if (!Tools::PlayTaps::CloseAd(game) && !(form && !form->Collecting() && chests.Tap(game, *form)) &&
            !(game.Frame() % 10 == 0 && Tools::PlayTaps::Button(game, "NoWatchTvBtn")))
            game.Step();
        if (next < 0 && game.Mode() && game.Mode() != wonMode &&
            game.Status() == Tools::LevelStatus::Playing) {
            next = game.Frame();
            Say("next " + std::to_string(game.Frame()) + " level " + std::to_string(game.Level()));
        }
    }
    Say("done " + std::to_string(game.Frame()));
    game.Shutdown();
    return 0;
}
