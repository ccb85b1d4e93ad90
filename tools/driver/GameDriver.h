#pragma once
// The game driver: boots the whole game in-process, headless, on a data dir with a seeded random
// source and a stepped clock (every frame is 1/60 s of game time whatever the machine does), and
// drives it by taps and frames as a player would. It is shared by the test harness and the tools
// (solver, soak): besides booting, stepping and tapping it answers read-only questions about the
// level in play (its number and outcome, the player, the guards with their view cones, the walkable
// cells) and converts between the world and the screen through the game's own camera.
//
// The Java side's stand-in threads (ads, analytics) are waited for without a time limit at every
// frame while a driver runs, so a slow or busy machine cannot move their callbacks to a later
// frame: the same taps on the same frames give the same game.
#include "Engine/App/Application.h"
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RunTime {
class GameModeBase;
class Procedure_InitGameMode;
} // namespace RunTime

namespace Tools {

// Where the level in play stands after the last frame.
enum class LevelStatus {
    None,    // no level in play: loading, covered, or between turns
    Loading, // a level's mode exists but its play has not begun
    Playing,
    Won,
    Lost,
};
const char* LevelStatusName(LevelStatus status);

struct PlayerView {
    Engine::Vector3 position;
    RunTime::GameGridPos cell;
    bool entered = false; // has walked in through the door
    bool moving = false;
    float hp = 0, maxHp = 0;
    // The last cell of the walk planned by the last touch, and whether that touch chose a guard
    // to follow.
    std::optional<RunTime::GameGridPos> walkGoal;
    bool following = false;
};

struct GuardView {
    int id = 0;
    Engine::Vector3 position;
    RunTime::GameGridPos cell;
    float facing = 0;  // degrees, 0 along +x, counter-clockwise (the guard's right vector)
    std::string state; // the guard's machine state, e.g. "PatrolState"
    bool alert = false;
    int skinId = 0;
    bool shielded = false; // killed from behind only
    // The view cone: origin, reach in world units and full angle in degrees (0 until its field
    // of view has attached); walls and grass stop its rays.
    Engine::Vector3 coneOrigin;
    float coneRange = 0;
    float coneAngle = 0;
    float coneFacing = 0;
};

// The level grid as walkable cells; cell (x, y) covers world [4x, 4x + 4) × [4y, 4y + 4).
struct WalkGrid {
    int width = 0, height = 0;
    std::vector<char> walkable; // [x * height + y]
    std::vector<char> grass;    // cells whose grass hides the player from view cones
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool Walkable(int x, int y) const {
        return Contains(x, y) && walkable[static_cast<std::size_t>(x * height + y)] != 0;
    }
    bool Grass(int x, int y) const {
        return Contains(x, y) && grass[static_cast<std::size_t>(x * height + y)] != 0;
    }
};

class GameDriver {
public:
    struct Options {
        std::string dataDir;
        std::uint32_t seed = 1234;
        // The procedure chain from the launch; tests of single parts boot a quiet game without it.
        bool startGameFlow = true;
        int width = 540, height = 1080;
        // Draw every frame. Off, the game plays the same at an eighth of the cost under the
        // sanitizers (checked on every level's solution: same win frame, same picture); a
        // screenshot then draws the state it is taken of. One thing drawing does besides: the UI
        // pass fits canvases to the screen and syncs laid-out transforms, which undrawn frames
        // leave to the next pointer hit test, so a test that reads a fresh node's screen rect
        // before any tap wants drawing on (the test harness keeps it on).
        bool draw = true;
    };
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    GameDriver();
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Starts the game (again, on the same data dir: a second session of the same player). False
    // when the application could not start.
    bool Boot(const Options& options);
    // Quits as the player's app does (saving), then frees the game. Safe when not booted.
    void Shutdown();
    bool Booted() const { return static_cast<bool>(_app); }
    // Games booted in this process so far. Some counters of the game (entity serial ids) run on
    // across games in one process, so only the first game of a process replays frame for frame.
    static int BootsInProcess();
    Engine::Application* App() const { return _app.get(); }
    // The application's owner, for the test harness, whose tests have always reached the
    // application through a unique_ptr of their own.
    std::unique_ptr<Engine::Application>& AppSlot() { return _app; }

    void Step(int frames = 1);
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    template <class F> bool StepUntil(F pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    // Frames stepped since the last boot.
    std::int64_t Frame() const { return _frame; }

    // A tap at screen pixels (origin bottom left): down this frame, up the next (two frames).
    void Tap(float x, float y);
    // The halves of a tap, for replays that place them on frames themselves: each takes effect in
    // the next frame stepped.
    void PointerDown(float x, float y);
    void PointerUp(float x, float y);
    // A real tap at the centre of a UI node found by name or path: it goes through hit-testing,
    // so a node covered by another form is not clicked. False when there is no such node.
    bool TapNode(const std::string& nameOrPath);
    // A click sent straight to one node, as the game's own synthetic clicks are.
    bool ClickNode(const std::string& nameOrPath);
    bool Screenshot(const std::string& path);

    // The full-screen stand-in ad: shown now, and where a player taps to close it (screen
    // pixels, origin bottom left); none while no close button shows.
    bool AdShown() const;
    std::optional<Engine::Vector3> AdClosePoint() const;

    // The game loop, its current mode and the name of the mode's state ("" when none).
    RunTime::Procedure_InitGameMode* Loop() const;
    RunTime::GameModeBase* Mode() const;
    std::string State() const;
    // The saved level number: the level in play, or the next one after a win.
    int SavedLevel() const;
    // The level the current mode was built for (-1 before the first).
    int Level() const { return _modeLevel; }
    LevelStatus Status() const;
    // The frame (since boot) the current level's play began, it was won or lost; -1 when not yet.
    std::int64_t PlayStartFrame() const { return _playStart; }
    std::int64_t EndFrame() const { return _endFrame; }
    // The frame a level's own frame numbers count from: its play's start, but not before the
    // frame set here (a start that closes an ad over a level already in play); -1 before either.
    void SetEarliestFrameZero(std::int64_t frame) { _earliestZero = frame; }
    std::int64_t FrameZero() const {
        return _playStart < 0 ? -1 : (_playStart > _earliestZero ? _playStart : _earliestZero);
    }
    // True while the game runs at speed 0 (a lead waits for its tap).
    bool GameStopped() const;

    std::optional<PlayerView> Player() const;
    std::vector<GuardView> Guards() const;
    WalkGrid Grid() const;
    static RunTime::GameGridPos CellOf(const Engine::Vector3& world);
    static Engine::Vector3 CellCentre(const RunTime::GameGridPos& cell);
    // Through the game's main camera; nullopt without one. WorldOf meets the floor plane z = 0.
    std::optional<Engine::Vector3> ScreenOf(const Engine::Vector3& world) const;
    std::optional<Engine::Vector3> WorldOf(float screenX, float screenY) const;

private:
    std::unique_ptr<Engine::Application> _app;
    void Track();
    void ListenToDeaths();

    std::int64_t _frame = 0;
    const void* _mode = nullptr; // the mode the tracking below belongs to
    int _modeLevel = -1;
    std::int64_t _playStart = -1, _endFrame = -1, _earliestZero = -1;
    bool _wasOver = false, _deathSeen = false;
    LevelStatus _ended = LevelStatus::None;
    int _deathHandle = 0;
    void* _deathEvents = nullptr; // the event component the handle belongs to
};

} // namespace Tools
