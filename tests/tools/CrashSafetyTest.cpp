// Crash safety: the game runs as a process of its own on a data dir (the crashplay driver), wins
// level 5 (20 gems) and is killed with SIGKILL at a frame of the turn that follows: the frame of the
// win, the banner, the success form and its count-up, the key chests when three keys are held, the
// fade and the next level's start. A new start on the same data dir must find the level won, its
// gems and keys paid, the chests' keys and prizes neither lost nor paid twice, and nothing set aside.
// The kill points are drawn from a seed (QB_CRASH_SEED overrides it) and every failure names its
// frame. Most kills land between two frames (the driver waits there, its frame saved); a few land
// while the game runs, anywhere in a frame, a save in progress included.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A crashplay process with its stdout read line by line.
class Driver {
public:
    explicit Driver(const std::vector<std::string>& args, const fs::path& log) {
        int p[2];
        if (::pipe(p) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(p[1], STDOUT_FILENO);
            ::close(p[0]);
            ::close(p[1]);
            FILE* err = std::fopen(log.c_str(), "w");
            if (err) ::dup2(fileno(err), STDERR_FILENO);
            std::vector<std::string> all{QB_CRASHPLAY};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(QB_CRASHPLAY, argv.data());
            ::_exit(127);
        }
        ::close(p[1]);
        _out = p[0];
    }
    ~Driver() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) ::close(_out);
    }
    // The next line, or none at the end of the output or after the time-out.
    std::optional<std::string> Line(int timeoutMs = 180000) {
        for (;;) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            pollfd fd{_out, POLLIN, 0};
            if (::poll(&fd, 1, timeoutMs) <= 0) return std::nullopt;
            char buf[4096];
            ssize_t n = ::read(_out, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            _buffer.append(buf, static_cast<std::size_t>(n));
        }
    }
    // The first line that starts with word, or none.
    std::optional<std::string> LineStarting(const std::string& word) {
        while (auto line = Line())
            if (line->rfind(word + " ", 0) == 0) return line;
        return std::nullopt;
    }
    void Kill() { ::kill(_pid, SIGKILL); }
    int Wait() {
        int status = 0;
        if (_pid > 0) ::waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
};

// "saved level 6 gems 20 ..." -> {"level": 6, "gems": 20, ...}: each word followed by a number.
std::map<std::string, long> Fields(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    std::map<std::string, long> out;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        char* end = nullptr;
        long v = std::strtol(words[i + 1].c_str(), &end, 10);
        if (!words[i + 1].empty() && *end == '\0') out[words[i]] = v;
    }
    return out;
}

struct KillPoint {
    long afterWin;     // frames after the win's frame
    bool whileRunning; // killed while the game runs, not between frames
    int delayMicros;   // after the frame was announced
};

// One killed run: the driver's last word before the kill and what the next start found.
struct Killed {
    std::map<std::string, long> won;  // its "won" line
    std::map<std::string, long> at;   // its "stopped" line, or (while running) the frame line waited for
    long lastFrame = 0;               // the last frame it announced before it died
    std::map<std::string, long> save; // the next start's "saved" line
};

// The seed the kill points are drawn from.
unsigned Seed() {
    unsigned seed = 20261226;
    if (const char* s = std::getenv("QB_CRASH_SEED"))
        seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    std::printf("crash-safety seed %u\n", seed);
    return seed;
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = fs::temp_directory_path() / ("qb_crash_" + std::to_string(stamp));
        fs::create_directories(root);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }
    // A data dir for one run; the driver gives it a fresh save at the level.
    fs::path NewSave(const std::string& name) { return root / name; }
    // How the driver wins the level.
    std::vector<std::string> Play(const fs::path& dir) {
        return {"--data-dir", dir.string(), "--level", "5"};
    }

    // Plays the turn once per kill point (with the driver's extra flags), kills it there, starts
    // the game again on its data dir and hands what it found to check, under a trace naming the
    // kill point. Checked here for every kill: the run won on the reference's frame, died of the
    // kill, the next start raised the level, cleared the win's record and set nothing aside.
    void KillAll(unsigned seed, long wonFrame, const std::vector<KillPoint>& points,
                 const std::vector<std::string>& flags,
                 const std::function<void(const KillPoint&, const Killed&)>& check) {
        // A few at a time: each is a whole game started, played to the win and killed. A kill
        // while the game runs is timed by reading its frames, so it runs alone.
        std::vector<std::pair<std::size_t, std::size_t>> batches;
        for (std::size_t i = 0; i < points.size();) {
            std::size_t end = i + 1;
            while (!points[i].whileRunning && end < points.size() && end - i < 3 && !points[end].whileRunning)
                ++end;
            batches.push_back({i, end});
            i = end;
        }
        for (auto [first, last] : batches) {
            std::vector<std::unique_ptr<Driver>> running;
            std::vector<fs::path> dirs;
            for (std::size_t i = first; i < last; ++i) {
                const KillPoint& k = points[i];
                dirs.push_back(NewSave("kill" + std::to_string(i)));
                std::vector<std::string> args = Play(dirs.back());
                args.insert(args.end(), flags.begin(), flags.end());
                if (k.whileRunning)
                    args.push_back("--announce");
                else
                    args.insert(args.end(), {"--stop-after-win", std::to_string(k.afterWin)});
                running.push_back(
                    std::make_unique<Driver>(args, root / ("kill" + std::to_string(i) + ".log")));
            }
            for (std::size_t i = first; i < last; ++i) {
                const KillPoint& k = points[i];
                Driver& d = *running[i - first];
                std::string where = "kill at win+" + std::to_string(k.afterWin) + " (frame " +
                                    std::to_string(wonFrame + k.afterWin) +
                                    (k.whileRunning ? ", while running, " : "") +
                                    (k.whileRunning ? "+" + std::to_string(k.delayMicros) + " us" : "") +
                                    "), seed " + std::to_string(seed);
                SCOPED_TRACE(where);
                Killed run;
                auto runWon = d.LineStarting("won");
                ASSERT_TRUE(runWon) << "the run did not win";
                run.won = Fields(*runWon);
                EXPECT_EQ(run.won["won"], wonFrame) << "the same taps won on another frame";
                if (k.whileRunning) {
                    std::string at = "frame " + std::to_string(run.won["won"] + k.afterWin) + " ";
                    std::optional<std::string> line;
                    while ((line = d.Line()) && line->rfind(at, 0) != 0) {
                    }
                    ASSERT_TRUE(line) << "the run ended before " << at;
                    std::this_thread::sleep_for(std::chrono::microseconds(k.delayMicros));
                    run.at = Fields(*line);
                } else {
                    auto stopped = d.LineStarting("stopped");
                    ASSERT_TRUE(stopped);
                    run.at = Fields(*stopped);
                }
                d.Kill();
                int status = d.Wait();
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
                run.lastFrame = run.at.count("frame") ? run.at["frame"] : run.at["stopped"];
                while (auto line = d.Line())
                    if (line->rfind("frame ", 0) == 0) run.lastFrame = Fields(*line)["frame"];

                Driver again({"--data-dir", dirs[i - first].string(), "--report"},
                             root / ("report" + std::to_string(i) + ".log"));
                auto saved = again.LineStarting("saved");
                ASSERT_TRUE(saved) << "the game did not start again on the data dir";
                run.save = Fields(*saved);
                EXPECT_EQ(run.save["level"], run.won["level"] + 1) << "the won level was not kept";
                EXPECT_EQ(run.save["win-record"], 0);
                check(k, run);
                while (auto line = again.Line())
                    ADD_FAILURE() << "after the kill: " << *line;
                EXPECT_EQ(again.Wait(), 0);
                for (const auto& e : fs::directory_iterator(dirs[i - first]))
                    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos)
                        << "a temporary file was left: " << e.path();
            }
        }
    }
    fs::path root;
};

} // namespace

TEST_F(CrashSafety, AKillAtAnyFrameAfterTheWinKeepsTheLevelAndItsGems) {
    unsigned seed = Seed();

    // The whole turn once, unkilled: where the win and the next level's play fall.
    fs::path reference = NewSave("reference");
    Driver whole(Play(reference), root / "reference.log");
    auto won = whole.LineStarting("won");
    ASSERT_TRUE(won) << "level 5 was not won; see " << (root / "reference.log");
    auto next = whole.LineStarting("next");
    ASSERT_TRUE(next) << "the next level did not start after the win";
    ASSERT_TRUE(whole.LineStarting("done"));
    ASSERT_EQ(whole.Wait(), 0);
    auto w = Fields(*won);
    long span = Fields(*next)["next"] - w["won"] + 120;
    long keys = std::min(3L, w["keys-before"] + w["level-keys"]);
    Driver finalSave({"--data-dir", reference.string(), "--report"}, root / "reference-report.log");
    auto saved = finalSave.LineStarting("saved");
    ASSERT_TRUE(saved);
    long finalGems = Fields(*saved)["gems"];
    EXPECT_EQ(Fields(*saved)["level"], w["level"] + 1);
    EXPECT_GE(finalGems, w["gems-before"] + w["level-gems"]);
    std::printf("won at frame %ld with %ld gems in the level (%ld paid in all); next level's play %ld frames "
                "later\n",
                w["won"], w["level-gems"], finalGems - w["gems-before"], span - 120);

    // The frame of the win and the next two, then points spread over the rest of the turn.
    std::mt19937 rng(seed);
    std::vector<KillPoint> points{{0, false, 0}, {1, false, 0}, {2, false, 0}};
    for (int i = 0; i < 9; ++i)
        points.push_back({std::uniform_int_distribution<long>(3, span)(rng), false, 0});
    for (int i = 0; i < 4; ++i)
        points.push_back({std::uniform_int_distribution<long>(0, span)(rng), true,
                          std::uniform_int_distribution<int>(0, 20000)(rng)});

    KillAll(seed, w["won"], points, {}, [&](const KillPoint& k, const Killed& run) {
        // The gems the save must hold: those held before the win and those picked up in the won
        // level by the kill (the player may still pick up what the last guard dropped).
        long least = w["gems-before"] + run.at.at("level-gems");
        long most = k.whileRunning ? finalGems : least;
        long gems = run.save.at("gems");
        EXPECT_TRUE(gems >= least && gems <= most)
            << "the gems of the win were not kept: " << gems << ", not " << least
            << (most > least ? " to " + std::to_string(most) : "");
        EXPECT_EQ(run.save.at("keys"), keys);
    });
}

// With three keys held the win opens the key chests: three opened, an ad for three more keys,
// three more opened, no thanks, collect. Whatever the kill interrupts, the next start holds what
// the player held on the form: the keys not yet used and the prizes of the chests opened, once.
TEST_F(CrashSafety, AKillOnTheKeyChestsKeepsTheirKeysAndPrizes) {
    unsigned seed = Seed();

    // The whole turn once, unkilled and announcing every frame: the form's steps and what the
    // player holds at each frame.
    struct Held {
        long gems, keys, skins;
        bool operator==(const Held&) const = default;
    };
    auto held = [](const std::map<std::string, long>& f) {
        return Held{f.at("held-gems"), f.at("held-keys"), f.at("skins")};
    };
    auto describe = [](const Held& h) {
        return std::to_string(h.gems) + " gems, " + std::to_string(h.keys) + " keys, " +
               std::to_string(h.skins) + " skins";
    };
    fs::path reference = NewSave("reference");
    std::vector<std::string> args = Play(reference);
    args.insert(args.end(), {"--treasure", "--announce"});
    Driver whole(args, root / "reference.log");
    std::map<long, Held> heldAt;
    std::map<std::string, std::vector<long>> steps; // step name -> frames
    std::vector<long> keysLeft;
    std::map<std::string, long> w;
    while (auto line = whole.Line()) {
        auto f = Fields(*line);
        std::string word = line->substr(0, line->find(' '));
        if (word == "frame")
            heldAt[f["frame"]] = held(f);
        else if (word == "won")
            w = f;
        else
            steps[word].push_back(f[word]);
        if (word == "treasure-keys") keysLeft.push_back(std::stol(line->substr(line->rfind(' ') + 1)));
    }
    ASSERT_EQ(whole.Wait(), 0) << "see " << (root / "reference.log");
    ASSERT_FALSE(w.empty()) << "level 5 was not won";
    for (const char* step : {"treasure-open", "collect", "level-raised", "treasure-closed", "next", "done"})
        ASSERT_EQ(steps[step].size(), 1u) << "the turn did not go through " << step;
    ASSERT_EQ(keysLeft, (std::vector<long>{3, 2, 1, 0, 3, 2, 1, 0})) << "the chests were not played as meant";
    const std::vector<long>& keyFrames = steps["treasure-keys"];
    const long open = steps["treasure-open"][0], collect = steps["collect"][0], next = steps["next"][0];
    Driver finalSave({"--data-dir", reference.string(), "--report"}, root / "reference-report.log");
    auto saved = finalSave.LineStarting("saved");
    ASSERT_TRUE(saved);
    const Held end = heldAt.rbegin()->second;
    EXPECT_EQ(held({{"held-gems", Fields(*saved)["gems"]},
                    {"held-keys", Fields(*saved)["keys"]},
                    {"skins", Fields(*saved)["skins"]}}),
              end)
        << "an unkilled turn saved other values than it held";
    EXPECT_EQ(end.keys, 0);
    EXPECT_GT(end.gems, heldAt.at(open).gems) << "the chests paid nothing";
    std::printf(
        "the form opens %ld frames after the win and holds %s; after the collect the player holds %s\n",
        open - w["won"], describe(heldAt.at(open)).c_str(), describe(end).c_str());

    // Before the form opens (the keys still stored), on it before any chest, on and between
    // chests, out of keys, during the ad, with the ad's keys, waiting for the collect, during
    // the payout, right after the success, after the form closed and in the next level; then
    // two kills while the game runs, anywhere from the form's opening to the next level.
    std::vector<long> at{open - 1,
                         open,
                         keyFrames[1],
                         (keyFrames[1] + keyFrames[2]) / 2,
                         keyFrames[2],
                         keyFrames[3] + 10,
                         (keyFrames[3] + keyFrames[4]) / 2,
                         keyFrames[4],
                         keyFrames[6],
                         keyFrames[7] + 60,
                         collect,
                         collect + 30,
                         steps["level-raised"][0],
                         steps["treasure-closed"][0],
                         next};
    std::vector<KillPoint> points;
    for (long frame : at)
        points.push_back({frame - w["won"], false, 0});
    std::mt19937 rng(seed);
    for (int i = 0; i < 2; ++i)
        points.push_back({std::uniform_int_distribution<long>(open - w["won"], next + 60 - w["won"])(rng),
                          true, std::uniform_int_distribution<int>(0, 20000)(rng)});

    KillAll(seed, w["won"], points, {"--treasure"}, [&](const KillPoint& k, const Killed& run) {
        Held found = held({{"held-gems", run.save.at("gems")},
                           {"held-keys", run.save.at("keys")},
                           {"skins", run.save.at("skins")}});
        if (!k.whileRunning) {
            Held wanted = held(run.at);
            EXPECT_EQ(wanted, heldAt.at(w["won"] + k.afterWin))
                << "the run held other values than the reference";
            EXPECT_EQ(found, wanted) << "the next start holds " << describe(found) << ", not "
                                     << describe(wanted);
            return;
        }
        // Killed somewhere in a frame after the one waited for: the save is that of a frame from
        // there to the one after the last announced.
        bool some = false;
        for (long f = w["won"] + k.afterWin; f <= run.lastFrame + 1 && !some; ++f)
            some = heldAt.count(f) && heldAt.at(f) == found;
        EXPECT_TRUE(some) << "the next start holds " << describe(found)
                          << ", what the player held at no frame between the kill and the last announced";
    });
}
