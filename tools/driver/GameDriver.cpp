/*
 * Runs the game as a headless application inside the calling process and reads back its live
 * objects. Boot builds the application, clears the tracking fields and starts the game; after that
 * Step moves it, and each frame ends in Track, which notes when play began and how it ended.
 * Status answers from those notes, while Player, Guards and Grid copy what they need from the
 * game's data at the moment of the call. Step, Tap and the node lookups use the application
 * without a check, so they need a booted driver.
 */
#include "tools/driver/GameDriver.h"

#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFov.h"
#include "GameMain/Scripts/FsmState/GameMode/EnterTeachingState.h"
#include "GameMain/Scripts/FsmState/GameMode/FirstClickState.h"
#include "GameMain/Scripts/FsmState/GameMode/PlayGameState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include "app/boot/Boot.h"
#include <cmath>

namespace Tools {

// The switch has no default, so compilers that check enum switches can point out a missing status;
// the "?" answers for a value outside the enum.
const char* LevelStatusName(LevelStatus status) {
    switch (status) {
    case LevelStatus::None:
        return "none";
    case LevelStatus::Loading:
        return "loading";
    case LevelStatus::Playing:
        return "playing";
    case LevelStatus::Won:
        return "won";
    case LevelStatus::Lost:
        return "lost";
    }
    return "?";
}

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() {
    Shutdown();
}

namespace {
// Counts attempts: Boot raises it before Init, so a boot that fails is counted too.
int gBoots = 0;
}

int GameDriver::BootsInProcess() {
    return gBoots;
}

// Ends any running game first, so two never overlap in one driver. The start call needs its
// leading "::", because a plain Boot in here names this method.
bool GameDriver::Boot(const Options& options) {
    Shutdown();
    ++gBoots;
    Engine::Time::Reset();
    Engine::AppOptions o;
    o.headless = true;
    o.seed = options.seed;
    o.hasSeed = true;
    o.dataDir = options.dataDir;
    o.width = options.width;
    o.height = options.height;
    _app = std::make_unique<Engine::Application>(o);
    if (!_app->Init()) return false;
    _app->SetDrawing(options.draw);
    Engine::Input::Reset();
    // The stand-in threads finish each frame's work within that frame, however long it takes.
    Bridge::JavaThreads::SetTickWaitLimit(60.0);
    // Cleared before the game starts, so that nothing noted in an earlier session leaks into this
    // one. For the frame fields -1 means "not yet", as 0 could be taken for a frame.
    _frame = 0;
    _mode = nullptr;
    _modeLevel = -1;
    _playStart = _endFrame = _earliestZero = -1;
    _wasOver = _deathSeen = false;
    _ended = LevelStatus::None;
    _deathHandle = 0;
    _deathEvents = nullptr;
    ::Boot::Start(*_app, {o.dataDir, options.startGameFlow});
    return true;
}

// The order matters: the death handler captures this driver, so it is removed while the event
// component still exists, and only from the component that issued the handle. The quit notice
// needs a living application, and the prefs close after the application is destroyed, so its
// teardown still runs with them open.
void GameDriver::Shutdown() {
    if (!_app) return;
    if (_deathHandle && _deathEvents == RunTime::GameEntry::Event())
        RunTime::GameEntry::Event()->Unsubscribe(RunTime::PlayerDeathEventArgs::EventId(), _deathHandle);
    _deathHandle = 0;
    _deathEvents = nullptr;
    _app->NotifyQuit();
    _app.reset();
    Engine::PlayerPrefs::Close();
    Bridge::JavaThreads::SetTickWaitLimit(Bridge::JavaThreads::kDefaultTickWait);
}

// The counter rises before Track runs, so the first frame after a boot is noted as 1.
void GameDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _app->Step(kFrameSeconds);
        ++_frame;
        Track();
    }
}

void GameDriver::ListenToDeaths() {
    auto* events = RunTime::GameEntry::Event();
    // Called every frame, because the event component may not exist yet. Comparing the pointer
    // keeps it to one subscription per component; a second one would leave a handle that Shutdown
    // no longer knows.
    if (!events || events == _deathEvents) return;
    _deathEvents = events;
    _deathHandle = events->Subscribe<RunTime::PlayerDeathEventArgs>(
        [this](void*, RunTime::PlayerDeathEventArgs&) { _deathSeen = true; });
}

// Follows the current mode from frame to frame: when its play begins and how it ends. A revival
// starts the play again, so the end is read afresh on every edge of the mode's level-over flag.
void GameDriver::Track() {
    ListenToDeaths();
    RunTime::GameModeBase* mode = Mode();
    // The old mode is compared by address and not dereferenced, so it may already be destroyed.
    if (mode != _mode) {
        _mode = mode;
        // The level is read when the mode appears, because the saved number moves on after a win.
        // With no mode, the last level is kept.
        _modeLevel = mode ? SavedLevel() : _modeLevel;
        _playStart = _endFrame = -1;
        _wasOver = false;
        _deathSeen = false;
        _ended = LevelStatus::None;
    }
    if (!mode || !mode->fsm) return;
    // Set once per mode: later state changes do not move the start. With no current state the
    // casts give null and play counts as not begun.
    if (_playStart < 0) {
        auto* state = mode->fsm->CurrentState();
        if (dynamic_cast<RunTime::PlayGameState*>(state) ||
            dynamic_cast<RunTime::EnterTeachingState*>(state) ||
            dynamic_cast<RunTime::FirstClickState*>(state))
            _playStart = _frame;
    }
    bool over = mode->IsLevelOver();
    // The verdict is taken on the frame the flag rises, so a death must have been reported by
    // then. For example, over at frame 500 with a death gives Lost; cleared at 560 it goes back to
    // None and forgets the death; over again at 900 without one gives Won.
    if (over && !_wasOver) {
        _ended = _deathSeen ? LevelStatus::Lost : LevelStatus::Won;
        _endFrame = _frame;
    } else if (!over && _wasOver) {
        _ended = LevelStatus::None;
        _endFrame = -1;
        _deathSeen = false;
    }
    _wasOver = over;
}

LevelStatus GameDriver::Status() const {
    if (!_mode) return LevelStatus::None;
    // Checked before the play start, which stays set after the end and would otherwise report
    // Playing.
    if (_ended != LevelStatus::None) return _ended;
    return _playStart >= 0 ? LevelStatus::Playing : LevelStatus::Loading;
}

// The Step between the halves puts press and release on different frames; the second lets the
// release take effect before the return.
void GameDriver::Tap(float x, float y) {
    PointerDown(x, y);
    Step();
    PointerUp(x, y);
    Step();
}

void GameDriver::PointerDown(float x, float y) {
    Engine::Input::InjectPointerDown({x, y});
}

void GameDriver::PointerUp(float x, float y) {
    Engine::Input::InjectPointerUp({x, y});
}

// True means that the node was found and its centre tapped, not that it received the tap. A node
// without a RectTransform counts as not found.
bool GameDriver::TapNode(const std::string& nameOrPath) {
    auto* go = _app->scene().Find(nameOrPath);
    auto* rt = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return false;
    Engine::Rect r = rt->screenRect();
    Tap(r.x + r.width / 2, r.y + r.height / 2);
    return true;
}

// Skips hit-testing and steps no frame, so effects that need a frame show after the next Step.
bool GameDriver::ClickNode(const std::string& nameOrPath) {
    auto* go = _app->scene().Find(nameOrPath);
    return go && Engine::ExecuteEvents::Execute(go, Engine::PointerEventType::Click);
}

bool GameDriver::Screenshot(const std::string& path) {
    // With drawing off the stepped frames left no picture, so the current state is drawn first.
    if (!_app->drawing()) _app->Redraw();
    return _app->SaveScreenshot(path);
}

bool GameDriver::AdShown() const {
    return Bridge::Services::OverseasAdSdk::Instance().OverlayShown();
}

std::optional<Engine::Vector3> GameDriver::AdClosePoint() const {
    auto& ads = Bridge::Services::OverseasAdSdk::Instance();
    if (!_app || !ads.OverlayShown() || !ads.CloseButtonVisible()) return std::nullopt;
    return Bridge::Services::OverseasAdSdk::CloseButtonCentre(_app->screenWidth(), _app->screenHeight());
}

// The game's components are asked for only while an application exists; Mode and State pass the
// null on.
RunTime::Procedure_InitGameMode* GameDriver::Loop() const {
    auto* p = _app ? RunTime::GameEntry::Procedure() : nullptr;
    return p ? p->GetProcedure<RunTime::Procedure_InitGameMode>() : nullptr;
}

RunTime::GameModeBase* GameDriver::Mode() const {
    auto* loop = Loop();
    return loop ? loop->CurrentMode() : nullptr;
}

std::string GameDriver::State() const {
    auto* m = Mode();
    return m && m->fsm ? m->fsm->CurrentStateName() : std::string();
}

int GameDriver::SavedLevel() const {
    return RunTime::GameData::persistentData().Level();
}

bool GameDriver::GameStopped() const {
    auto* base = _app ? RunTime::GameEntry::Base() : nullptr;
    // An exact comparison, so slow motion does not count as stopped.
    return base && base->GameSpeed() == 0.0f;
}

// Floor, not a bare cast, keeps negative positions right: x = -1 gives -0.25 and cell -1, where a
// cast would give 0. For x = 9 it gives 2.25 and cell 2, whose centre CellCentre puts at 10.
RunTime::GameGridPos GameDriver::CellOf(const Engine::Vector3& world) {
    return {static_cast<int>(std::floor(world.x / 4.0f)), static_cast<int>(std::floor(world.y / 4.0f))};
}

Engine::Vector3 GameDriver::CellCentre(const RunTime::GameGridPos& cell) {
    return {cell.x * 4.0f + 2.0f, cell.y * 4.0f + 2.0f, 0.0f};
}

std::optional<PlayerView> GameDriver::Player() const {
    if (!_app) return std::nullopt;
    RunTime::Player* p = RunTime::GameData::transientData().Player.Get();
    if (!p || !p->gameObject()->activeInHierarchy()) return std::nullopt;
    PlayerView v;
    v.position = p->transform()->position();
    v.cell = CellOf(v.position);
    v.entered = p->IsEnterGame();
    v.moving = p->IsMoving();
    v.hp = p->CurHp;
    v.maxHp = p->MaxHp;
    // With an empty path the goal stays unset, which tells "no walk planned" from a walk to cell
    // (0, 0).
    if (!p->LastPath().empty()) v.walkGoal = p->LastPath().back();
    v.following = p->TouchTarget() != nullptr;
    return v;
}

std::vector<GuardView> GameDriver::Guards() const {
    std::vector<GuardView> out;
    auto* entities = _app ? RunTime::GameEntry::Entity() : nullptr;
    if (!entities) return out;
    for (int id : RunTime::GameData::transientData().EnemySet) {
        auto* guard = entities->GetEntity<RunTime::EnemyBase>(id);
        // Ids whose guard is gone or inactive are skipped, so the result can be shorter than the
        // set.
        if (!guard || !guard->gameObject()->activeInHierarchy()) continue;
        GuardView g;
        g.id = id;
        g.position = guard->transform()->position();
        g.cell = CellOf(g.position);
        Engine::Vector3 r = guard->transform()->right();
        // Radians to degrees, from -180 to 180: a right vector of (0, 1) gives 90.
        g.facing = std::atan2(r.y, r.x) * 57.2957795f;
        g.state = guard->Fsm() ? guard->Fsm()->CurrentStateName() : std::string();
        g.alert = guard->alertState;
        if (guard->Data()) g.skinId = guard->Data()->EnemySkinId();
        // The skins that carry a shield (the player's kill rule reads the same ids).
        g.shielded = g.skinId == 405 || g.skinId == 406 || g.skinId == 407;
        // Without this kind of view, range and angle stay 0, and the cone takes the guard's own
        // place and facing.
        if (auto* fov = dynamic_cast<RunTime::EnemyFov*>(guard->Fov())) {
            g.coneOrigin = fov->transform()->position();
            g.coneRange = fov->CheckRange();
            g.coneAngle = fov->RayAngle();
            Engine::Vector3 fr = fov->transform()->right();
            g.coneFacing = std::atan2(fr.y, fr.x) * 57.2957795f;
        } else {
            g.coneOrigin = g.position;
            g.coneFacing = g.facing;
        }
        out.push_back(std::move(g));
    }
    return out;
}

// A copy, not a live view: take it again after tiles change. An empty map gives a 0 by 0 grid that
// contains no cell.
WalkGrid GameDriver::Grid() const {
    WalkGrid w;
    const auto& grid = RunTime::GameData::transientData().GridMap;
    if (grid.empty()) return w;
    w.width = grid.GetLength(0);
    w.height = grid.GetLength(1);
    w.walkable.resize(static_cast<std::size_t>(w.width * w.height));
    w.grass.resize(w.walkable.size());
    for (int x = 0; x < w.width; ++x)
        for (int y = 0; y < w.height; ++y) {
            // Column by column, as WalkGrid reads it: with height 3, cell (2, 1) is at 2 * 3 + 1 =
            // 7.
            auto i = static_cast<std::size_t>(x * w.height + y);
            w.walkable[i] = grid.At(x, y).CanWalk() ? 1 : 0;
            w.grass[i] = grid.At(x, y).HasTile(static_cast<int>(RunTime::EntityType::Grass)) ? 1 : 0;
        }
    return w;
}

std::optional<Engine::Vector3> GameDriver::ScreenOf(const Engine::Vector3& world) const {
    Engine::Camera* cam = _app ? Engine::Camera::main() : nullptr;
    if (!cam) return std::nullopt;
    Engine::Vector3 s = cam->WorldToScreenPoint(world);
    return Engine::Vector3{s.x, s.y, 0};
}

std::optional<Engine::Vector3> GameDriver::WorldOf(float screenX, float screenY) const {
    Engine::Camera* cam = _app ? Engine::Camera::main() : nullptr;
    if (!cam) return std::nullopt;
    Engine::Ray ray = cam->ScreenPointToRay({screenX, screenY, 0});
    // A ray nearly parallel to the floor has no usable meeting point, and the division below would
    // blow up.
    if (std::fabs(ray.direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + t * direction.z = 0: from z = -10 with direction 1, t is 10. A negative t
    // means the floor lies behind the ray's start.
    float t = -ray.origin.z / ray.direction.z;
    if (t < 0) return std::nullopt;
    return ray.GetPoint(t);
}

} // namespace Tools
