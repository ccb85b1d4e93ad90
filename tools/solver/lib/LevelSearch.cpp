/*
 * Looks for a sequence of timed taps that wins a level, and turns a written plan into such a
 * sequence. Search repeats attempts through RunIsolated, which forks, plays Run in the child and
 * gets the result back as text over a pipe; between attempts it carries over only the best loss.
 * Run and RunPlan both play through a Recorder, which sends taps to the driver and notes them in
 * the AttemptResult. RunPlan boots the game in the calling process, whereas Search leaves the
 * caller's driver unstarted.
 */
#include "tools/solver/lib/LevelSearch.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Tools {

namespace {

// Plays and records taps on a started level; keeps the policy told of every tap.
class Recorder {
public:
    // Both references must outlive the recorder. Taps reach `out` as they are played, but its
    // status, frame and guard count are set only by Finish.
    Recorder(GameDriver& driver, AttemptResult& out) : _driver(driver), _out(out) {}
    bool Playing() const { return _driver.Status() == LevelStatus::Playing; }
    std::int64_t Frame() const { return LevelRun::LevelFrame(_driver); }
    // Steps until the level frame reaches `frame` (or the level ends).
    void StepTo(std::int64_t frame) {
        // A frame that has already been reached costs no step.
        while (Playing() && Frame() < frame)
            _driver.Step();
    }
    void Tap(float x, float y, SolverPolicy* policy) {
        SolutionTap t;
        // The tap is booked on the coming frame, so a caller that wants it on frame N has to step
        // to N - 1 first.
        t.frame = Frame() + 1;
        // The stored form is both played and recorded, so a replay of the recording sends the same
        // coordinates.
        t.x = SolutionTap::Stored(x);
        t.y = SolutionTap::Stored(y);
        // The policy is told the driver's own frame count, while the recording uses the level's.
        if (policy) policy->TapPlayed(_driver.Frame() + 1);
        _driver.Tap(t.x, t.y);
        _out.taps.push_back(t);
        _lastTap = t.frame;
    }
    // Waits until the touch area takes a tap again; false when the level ended meanwhile.
    bool WaitReady() {
        // Taps are kept at least 10 frames apart. Tap books the next frame, hence the - 1: after a
        // tap on 200 this steps to 209 and the next one lands on 210.
        StepTo(_lastTap + 10 - 1);
        return Playing();
    }
    // Drops the tap without notice when the level ends during the wait.
    void TapWhenReady(float x, float y) {
        if (WaitReady()) Tap(x, y, nullptr);
    }
    // A tap on a world point, once the touch area takes taps and the point shows on it (the HUD
    // opens a little after the player has walked in); false when it never did.
    bool TapWorldWhenReady(const Engine::Vector3& world) {
        if (!WaitReady()) return false;
        // Tries for up to 600 frames, 10 s of game time, asking for the screen point anew on each
        // one because it is empty until the world point can be tapped.
        for (int i = 0; i < 600 && Playing(); ++i) {
            if (auto p = SolverPolicy::PlayPoint(_driver, world)) {
                Tap(p->x, p->y, nullptr);
                return true;
            }
            _driver.Step();
        }
        return false;
    }
    void Finish() {
        _out.status = _driver.Status();
        // For a finished level the end is the driver's end frame counted from the level's frame
        // zero, so 1500 with a zero at 300 gives 1200. Otherwise it is the frame the play stopped
        // on.
        _out.frame = _out.status == LevelStatus::Won || _out.status == LevelStatus::Lost
                         ? _driver.EndFrame() - _driver.FrameZero()
                         : Frame();
        _out.guardsLeft = static_cast<int>(_driver.Guards().size());
    }
    // maxFrames is a level frame, not a length: the taps and waits played before the policy takes
    // over use up the same budget.
    void PlayPolicy(SolverPolicy& policy, std::int64_t maxFrames) {
        while (Playing() && Frame() < maxFrames) {
            PolicyAction a = policy.Next(_driver);
            if (a.kind == PolicyAction::Kind::Tap)
                Tap(a.x, a.y, &policy);
            else
                _driver.Step();
        }
    }

private:
    GameDriver& _driver;
    AttemptResult& _out;
    // Far enough back that the first tap needn't wait: WaitReady then aims for frame -91.
    std::int64_t _lastTap = -100;
};

// The divisors 1, 2, 3 and 5 make the four settings change at different rates, so the combination
// repeats only after 120 restarts. Restart 7 picks indices 3, 3, 2 and 1: cone margin 2, angle 30,
// leg 8 and strike distance 5.5. `restart` must not be negative, as it indexes the tables.
PolicyParams Variant(int restart, std::uint32_t seed) {
    PolicyParams p;
    p.seed = seed;
    static const float margins[] = {1.5f, 3.0f, 0.5f, 2.0f};
    static const float angles[] = {12, 20, 5, 30};
    static const int legs[] = {6, 4, 8, 3};
    static const float strikes[] = {7, 5.5f, 9, 6};
    p.coneMargin = margins[restart % 4];
    p.angleMargin = angles[(restart / 2) % 4];
    p.maxLeg = legs[(restart / 3) % 4];
    p.strikeDistance = strikes[(restart / 5) % 4];
    return p;
}

// Better: fewer guards left, then a longer game (a later loss went further).
bool Better(const AttemptResult& a, const AttemptResult& b) {
    // One guard left at frame 900 beats two left at 3000. A full tie gives false, so Search keeps
    // the attempt it already has.
    if (a.guardsLeft != b.guardsLeft) return a.guardsLeft < b.guardsLeft;
    return a.frame > b.frame;
}

} // namespace

AttemptResult LevelSearch::Run(GameDriver& driver, const LevelRun::StartOptions& start,
                               const std::vector<SolutionTap>& prefix, std::int64_t waitFrames,
                               const PolicyParams& params, std::int64_t maxFrames) {
    AttemptResult out;
    // A failed start returns with `error` set and no taps; Search tells failure from a lost game
    // by that text.
    if (!LevelRun::Start(driver, start, &out.error)) return out;
    Recorder rec(driver, out);
    SolverPolicy policy(params);
    for (const auto& t : prefix) {
        // Tap books the frame after the current one, so a tap recorded on 250 is replayed by
        // stepping to 249. The policy hears of each replayed tap, so that it knows them when it
        // takes over.
        rec.StepTo(t.frame - 1);
        if (!rec.Playing()) break;
        rec.Tap(t.x, t.y, &policy);
    }
    rec.StepTo(rec.Frame() + waitFrames);
    rec.PlayPolicy(policy, maxFrames);
    rec.Finish();
    return out;
}

namespace {

// The tap count comes before the taps so the reader knows where they end, and the error comes last
// because it may hold spaces or line breaks.
std::string Serialize(const AttemptResult& a) {
    std::ostringstream out;
    out << static_cast<int>(a.status) << " " << a.frame << " " << a.guardsLeft << " " << a.taps.size()
        << "\n";
    for (const auto& t : a.taps) {
        char line[96];
        // Nine significant digits bring a float back unchanged, which an exact replay of the taps
        // depends on.
        std::snprintf(line, sizeof line, "%lld %.9g %.9g\n", static_cast<long long>(t.frame), t.x, t.y);
        out << line;
    }
    out << a.error;
    return out.str();
}

// False means the text ended early or didn't parse; `a` may then be partly filled, so the caller
// has to discard it.
bool Deserialize(const std::string& text, AttemptResult& a) {
    std::istringstream in(text);
    int status = 0;
    std::size_t count = 0;
    if (!(in >> status >> a.frame >> a.guardsLeft >> count)) return false;
    a.status = static_cast<LevelStatus>(status);
    for (std::size_t i = 0; i < count; ++i) {
        SolutionTap t;
        long long frame = 0;
        if (!(in >> frame >> t.x >> t.y)) return false;
        t.frame = frame;
        a.taps.push_back(t);
    }
    // Skips the line break after the last number, then takes all the rest as the error, line
    // breaks included. An empty error is normal and still counts as success.
    in.get();
    std::getline(in, a.error, '\0');
    return true;
}

} // namespace

AttemptResult LevelSearch::RunIsolated(GameDriver& driver, const LevelRun::StartOptions& start,
                                       const std::vector<SolutionTap>& prefix, std::int64_t waitFrames,
                                       const PolicyParams& params, std::int64_t maxFrames) {
    AttemptResult out;
    int fds[2];
    if (::pipe(fds) != 0) {
        out.error = "cannot make a pipe for the attempt";
        return out;
    }
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        out.error = "cannot start the attempt's process";
        return out;
    }
    if (child == 0) {
        ::close(fds[0]);
        // This boots and plays the child's copy of the driver. The parent's copy stays untouched,
        // so the next attempt forks from the same state.
        AttemptResult a = Run(driver, start, prefix, waitFrames, params, maxFrames);
        // Done before the result is sent, so a crash while shutting down also fails the attempt.
        driver.Shutdown();
        std::string bytes = Serialize(a);
        // One write may take fewer bytes than asked for, so the loop goes on from where the last
        // one stopped.
        for (std::size_t done = 0; done < bytes.size();) {
            ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
        // _exit doesn't flush stdio, so output of the child would be lost without this.
        std::fflush(stdout);
        ::_exit(0); // the child's game is done with; nothing of it needs tearing down again
    }
    ::close(fds[1]);
    // The parent had to close its own write end first: while a copy is open, read doesn't report
    // the end of the data.
    std::string bytes;
    char buf[4096];
    // The pipe is drained before waiting for the child. The other way round, a result larger than
    // the pipe holds would block the child in write and the parent in waitpid.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Deserialize(bytes, out)) {
        // Clears whatever was half parsed, so that a failed attempt carries only its error.
        out = {};
        out.error = WIFSIGNALED(status)
                        ? "the attempt's game crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                        : "the attempt's game ended without a result";
    }
    return out;
}

// All random choices come from one generator seeded by the options. The search ends at the first
// win, at the first attempt with an error, or when the attempts are used up, with `won` still
// false.
SearchResult LevelSearch::Search(GameDriver& driver, const SearchOptions& options) {
    SearchResult result;
    std::mt19937 rng(options.seed);
    std::optional<AttemptResult> best;
    int restart = 0;
    for (int i = 0; i < options.attempts; ++i) {
        std::vector<SolutionTap> prefix;
        std::int64_t wait = 0;
        PolicyParams params;
        // Attempts 0, 12, 24 and so on start from nothing, which keeps the search from staying
        // with one poor opening; the others build on the best loss.
        bool fresh = !best || (i % 12 == 0);
        if (fresh) {
            params = Variant(restart++, static_cast<std::uint32_t>(rng()));
        } else {
            static const int backoffs[] = {30, 60, 120, 180, 300, 480};
            // Goes back 0.5 to 8 s from the end of the best attempt. With an end at 1500 and a
            // backoff of 120, taps before frame 1380 are kept. A backoff longer than the attempt
            // makes the cut negative and keeps none.
            std::int64_t cut = best->frame - backoffs[rng() % 6];
            for (const auto& t : best->taps)
                if (t.frame < cut) prefix.push_back(t);
            wait = static_cast<std::int64_t>(rng() % 100);
            params = Variant(static_cast<int>(rng() % 8), static_cast<std::uint32_t>(rng()));
        }
        AttemptResult a = RunIsolated(driver, options.start, prefix, wait, params, options.maxFrames);
        ++result.attempts;
        if (!a.error.empty()) {
            // Not retried: an error means the game failed to start or its process failed, rather
            // than that the level was lost.
            result.lastFailure = a.error;
            return result;
        }
        // Built only for its wording of the status and frame. The text is set before the check for
        // a win, so the log line of the winning attempt has it too.
        ReplayOutcome described;
        described.status = a.status;
        described.frame = a.frame;
        result.lastFailure = described.Describe() + ", " + std::to_string(a.guardsLeft) + " guard(s) left";
        if (options.log)
            options.log("  attempt " + std::to_string(i + 1) + (fresh ? " (fresh)" : "") + ": " +
                        std::to_string(prefix.size()) + " kept taps, " + std::to_string(a.taps.size()) +
                        " taps: " + result.lastFailure);
        if (a.status == LevelStatus::Won) {
            result.won = true;
            // The solution keeps the start's level, seed and screen size, because the taps are
            // pixels and frames of that very start.
            result.solution.level = options.start.level;
            result.solution.seed = options.start.seed;
            result.solution.width = options.start.width;
            result.solution.height = options.start.height;
            result.solution.winFrame = a.frame;
            result.solution.taps = std::move(a.taps);
            return result;
        }
        if (!best || Better(a, *best)) best = std::move(a);
    }
    return result;
}

// A bad plan line is reported in `error`, a failed start in `attempt.error`; in both cases no step
// is played.
PlanResult RunPlan(GameDriver& driver, const LevelRun::StartOptions& start, const std::string& planText,
                   const std::string& planName, std::int64_t maxFrames) {
    PlanResult result;
    AttemptResult& out = result.attempt;
    // Read the whole plan before playing, so a bad line costs no game.
    struct Step {
        std::string word;
        float a = 0, b = 0;
    };
    std::vector<Step> steps;
    std::istringstream in(planText);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Lines left empty are skipped below but have been counted, so messages give the line
        // number in the plan file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Step s;
        if (!(words >> s.word)) continue;
        int want = s.word == "wait" ? 1 : (s.word == "goto" || s.word == "tap") ? 2 : 0;
        if (s.word != "wait" && s.word != "goto" && s.word != "tap" && s.word != "strike" &&
            s.word != "lead" && s.word != "hint" && s.word != "policy") {
            result.error = planName + ":" + std::to_string(number) + ": unknown step \"" + s.word + "\"";
            return result;
        }
        if ((want >= 1 && !(words >> s.a)) || (want >= 2 && !(words >> s.b))) {
            result.error = planName + ":" + std::to_string(number) + ": \"" + s.word + "\" needs " +
                           std::to_string(want) + " number(s)";
            return result;
        }
        std::string rest;
        // Anything left over rejects the line, so "wait 60 80" fails on "80".
        if (words >> rest) {
            result.error = planName + ":" + std::to_string(number) + ": unexpected \"" + rest + "\"";
            return result;
        }
        steps.push_back(s);
    }
    if (!LevelRun::Start(driver, start, &out.error)) return result;
    Recorder rec(driver, out);
    // Stops at the first of three things: the condition holds, the frames run out or the level
    // ends. It doesn't report which. The condition is tested before each step, so one that already
    // holds costs no frame.
    auto stepUntil = [&](auto pred, int frames) {
        for (int i = 0; i < frames && rec.Playing() && !pred(); ++i)
            driver.Step();
    };
    // Shared by the lead and hint steps; a policy step makes a fresh one instead.
    SolverPolicy helper;
    // Steps are the player's moves: they begin once it has walked in.
    stepUntil(
        [&] {
            // No player counts as not yet in. After 1200 frames, 20 s, the plan goes on
            // regardless.
            auto pl = driver.Player();
            return pl && pl->entered;
        },
        1200);
    for (const auto& s : steps) {
        if (!rec.Playing()) break;
        if (s.word == "wait") {
            rec.StepTo(rec.Frame() + static_cast<std::int64_t>(s.a));
        } else if (s.word == "tap") {
            rec.TapWhenReady(s.a, s.b);
        } else if (s.word == "goto") {
            RunTime::GameGridPos target{static_cast<int>(s.a), static_cast<int>(s.b)};
            // When the cell can't be tapped in time, the plan moves on to its next step.
            if (!rec.TapWorldWhenReady(GameDriver::CellCentre(target))) continue;
            // Gives the player time to set off; otherwise it could still be standing and the wait
            // below would end at once.
            driver.Step(4);
            stepUntil(
                [&] {
                    auto pl = driver.Player();
                    return pl && (!pl->moving || pl->cell == target);
                },
                600);
        } else if (s.word == "strike") {
            auto pl = driver.Player();
            auto guards = driver.Guards();
            if (!pl || guards.empty()) continue;
            // The guard is chosen before the wait and remembered by id, since it may walk on
            // meanwhile; its position is looked up again just before the tap.
            auto g =
                *std::min_element(guards.begin(), guards.end(), [&](const GuardView& a, const GuardView& b) {
                    return (a.position - pl->position).magnitude() < (b.position - pl->position).magnitude();
                });
            rec.WaitReady();
            for (const auto& h : driver.Guards())
                if (h.id == g.id) rec.TapWorldWhenReady(h.position);
            stepUntil(
                [&] {
                    // A guard counts as down once its id is gone from the list.
                    for (const auto& h : driver.Guards())
                        if (h.id == g.id) return false;
                    return true;
                },
                600);
        } else if (s.word == "lead" || s.word == "hint") {
            // The policy knows where leads and hints are; it is asked until it taps one.
            for (int i = 0; i < 1800 && rec.Playing(); ++i) {
                // The policy is asked on each frame for up to 1800 frames, 30 s. A tap it wants
                // for another reason is not played, and the game just steps on.
                PolicyAction a = helper.Next(driver);
                if (a.kind == PolicyAction::Kind::Tap && a.why == s.word) {
                    rec.TapWhenReady(a.x, a.y);
                    break;
                }
                driver.Step();
            }
        } else if (s.word == "policy") {
            SolverPolicy policy;
            // Steps after this one run only if the level is still in play at maxFrames.
            rec.PlayPolicy(policy, maxFrames);
        }
    }
    // Also reached when the level ended partway through the plan, so the attempt gets its status
    // and end frame either way.
    rec.Finish();
    return result;
}

} // namespace Tools
