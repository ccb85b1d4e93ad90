#pragma once
// One soak worker: plays the game headless in this process on its data dir, level after level,
// with taps mixed at random: stretches of the solver's online policy, taps anywhere, presses of whatever
// button is on screen (so it revives or gives up, returns to the menu, and visits the shop, the wheel, the
// settings and the treasure as a player would), and closes of the stand-in ads. It reports on stdout, one
// line per thing the supervisor counts:
//   start L                   a level's play began
//   end L won|lost|left       a level ended (left: the player returned to the menu)
//   visit FORM                a form the player went to (shop, wheel, treasure, settings, menu)
//   revive L                  the player was revived after a loss
//   softlock L FRAMES WHAT    nothing changed and nothing moved for the soft-lock time
//   done FRAMES
//
// A soft-lock is judged on game time (frames at 1/60 s): a frame changes state when any of these
// differs from the frame before: the game loop's mode, its state, the set of open forms, the
// level's status, the player's cell and hit points, each guard's cell and machine state, the
// number of living guards, the saved level, gems, keys, tickets and skin, the game speed, and
// whether an ad shows. Something animates while the player or any guard moves. Both are sampled
// every kSampleFrames frames. A soft-lock is a stretch of that long with neither; the worker then
// saves a screenshot and ends (exit 3).
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Tools {

class GameDriver;
class SolverPolicy;

struct SoakWorkerOptions {
    std::string dataDir;
    std::uint32_t seed = 1;
    int levels = 10;              // levels to end before the worker stops
    double policyShare = 0.7;     // of the decisions in play, the share given to the policy
    int softLockFrames = 60 * 60; // 60 s of game time
    bool draw = false;
    std::string shotDir;        // where a soft-lock's screenshot goes ("" none)
    std::int64_t maxFrames = 0; // 0: no limit
};

class SoakWorker {
public:
    explicit SoakWorker(SoakWorkerOptions options);
    ~SoakWorker();
    // Plays until the levels are done: 0; 1 when the game did not start; 3 after a soft-lock.
    int Run();

    static constexpr int kSoftLockExit = 3;
    static constexpr int kSampleFrames = 10; // state and movement are compared this often

private:
    void Decide(GameDriver& game);
    void Observe(GameDriver& game);
    std::uint64_t Signature(GameDriver& game) const;
    bool Animating(GameDriver& game);
    std::string Describe(GameDriver& game) const;

    bool InPlay(GameDriver& game) const;

    SoakWorkerOptions _options;
    std::unique_ptr<SolverPolicy> _policy;
    std::int64_t _policyUntil = -1; // the policy plays until this frame
    std::mt19937 _rng;
    int _ended = 0;
    std::int64_t _frame = 0, _nextDecision = 0, _lastActivity = 0, _nextSample = 0;
    std::uint64_t _lastSignature = 0;
    std::vector<float> _lastPositions;
    const void* _mode = nullptr;
    bool _started = false;
    int _level = -1;
    int _status = 0;
    std::uint64_t _forms = 0;
};

} // namespace Tools
