/*
 * Moves a guard over the level's grid and lets sight, bumps and noises interrupt its walks.
 * Derived states choose the cells and call WalkTo; when the walk ends, its callback hands control
 * back to them, through OnNoPath if there was no path. Each update handles a bump first and then
 * tests sight, while noises arrive as events between updates. Derived states call SubscribeHearing
 * once per enter, and OnLeave undoes it. Walk callbacks compare _enterSerial with the value they
 * captured, so one left over from an earlier enter does nothing.
 */
#include "GameMain/Scripts/FsmState/EnemyState/RoamStateBase.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <stdexcept>

namespace RunTime {

namespace {
bool Walkable(const GameGrid& grid, int x, int y) {
    // Contains must come first: it keeps At from being called with a cell outside the grid.
    return grid.Contains(x, y) && grid.At(x, y).CanWalk();
}
} // namespace

// The start cell is neither tested nor returned. step must not be {0, 0}, since from a free cell
// the loop would never end.
std::vector<GameGridPos> RoamStateBase::Run(GameGridPos cell, GameGridPos step) {
    const GameGrid& grid = TileEntityData::GridMap();
    std::vector<GameGridPos> run;
    for (GameGridPos c(cell.x + step.x, cell.y + step.y); Walkable(grid, c.x, c.y);
         c = {c.x + step.x, c.y + step.y})
        run.push_back(c);
    return run;
}

// Scans the whole grid, so cells behind walls count too. The limit is inclusive, and a negative
// distance gives an empty list.
std::vector<GameGridPos> RoamStateBase::AreaCells(GameGridPos centre, float distance) {
    const GameGrid& grid = TileEntityData::GridMap();
    std::vector<GameGridPos> cells;
    for (int x = 0; x < grid.GetLength(0); ++x)
        for (int y = 0; y < grid.GetLength(1); ++y)
            if (grid.At(x, y).CanWalk() && GameGridPos::Distance({x, y}, centre) <= distance)
                cells.push_back({x, y});
    return cells;
}

void RoamStateBase::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    EnemyStateBase::OnEnter(fsm);
    // A way back that an earlier leave cut short must not keep this state from ever recovering.
    _inObstacle = false;
}

// A second call without a leave between would overwrite the handles, and the first subscriptions
// could no longer be removed.
void RoamStateBase::SubscribeHearing() {
    auto* events = GameEntry::Event();
    if (!events) return;
    if (_rules.assisted != EnemyKindRules::AssistedAnswer::None)
        _assistedHandle =
            events->Subscribe(AssistedShootingEventArgs::EventId(),
                              [this](void*, Framework::GameEventArgs& e) { OnAssistedShooting(e); });
    if (_rules.investigates) {
        _propsHandle = events->Subscribe(TriggerPropsEventArgs::EventId(),
                                         [this](void*, Framework::GameEventArgs& e) { OnTriggerProps(e); });
        _deathHandle = events->Subscribe(EnemyDeathEventArgs::EventId(),
                                         [this](void*, Framework::GameEventArgs& e) { OnEnemyDeath(e); });
    }
}

// The handlers capture this, so they must be gone before the state can be destroyed.
void RoamStateBase::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    if (_owner) {
        _owner->StopWalks();
        PlayAnimation("Idle");
    }
    if (auto* events = GameEntry::Event()) {
        if (_assistedHandle) events->Unsubscribe(AssistedShootingEventArgs::EventId(), _assistedHandle);
        if (_propsHandle) events->Unsubscribe(TriggerPropsEventArgs::EventId(), _propsHandle);
        if (_deathHandle) events->Unsubscribe(EnemyDeathEventArgs::EventId(), _deathHandle);
    }
    _assistedHandle = _propsHandle = _deathHandle = 0;
    EnemyStateBase::OnLeave(fsm, isShutdown);
}

GameGridPos RoamStateBase::CurrentCell() const {
    return UniversalExtension::WorldPosToGridPos(_self->position());
}

// _movePath stays empty both when no path is found and when it yields no points, and that alone
// decides between OnNoPath and done. _lastStartPos is left as it is; callers that want a bump to
// lead back to this walk's start set it first.
void RoamStateBase::WalkTo(GameGridPos cell, float speed, std::function<void()> done) {
    _movePath.clear();
    auto path = AStart::FindPathFormEigh(CurrentCell(), cell, TileEntityData::GridMap());
    if (path)
        if (auto centres = UniversalExtension::APathToVector3(&*path)) _movePath = std::move(*centres);
    int serial = _enterSerial;
    std::function<void()> end;
    if (_movePath.empty())
        end = [this, serial] {
            if (_owner && _enterSerial == serial) OnNoPath();
        };
    else
        end = [this, serial, done = std::move(done)] {
            if (_owner && _enterSerial == serial && done) done();
        };
    // A walk of no or one point ends on the next frame, so a new choice never recurses.
    _owner->StartCoroutine(EnemyExtensions::MoveAlongPath(_owner, _movePath, speed, 1.0f, std::move(end)));
}

bool RoamStateBase::CheckSight() {
    if (!_owner || !_owner->Player()) return false;
    // Tested before the timer, so a player out of range does not use up the interval and is tested
    // without delay on coming into range.
    if (PlayerDistance() > SightRange()) return false;
    float now = Engine::Time::time();
    // With the interval at 0.1, a test at 2.00 s blocks one at 2.05 s and allows one at 2.12 s.
    if (now - _lastCheckPlayerTime < _checkInterval) return false;
    _lastCheckPlayerTime = now;
    bool seen = false;
    // For these kinds an exception in the sight test is logged and counts as not seen; for the
    // others it leaves this method.
    if (_rules.catchesSightErrors) {
        try {
            seen = EnemyExtensions::IsCheckPlayer(*_owner, _owner->CheckLayer, true);
        } catch (const std::exception& e) {
            Engine::Debug::Log(std::string("e:") + e.what());
        }
    } else {
        seen = EnemyExtensions::IsCheckPlayer(*_owner, _owner->CheckLayer, true);
    }
    if (seen) ChangeTo(_rules.attack);
    return seen;
}

void RoamStateBase::Recover() {
    float now = Engine::Time::time();
    if (now - _lastCheckEnemyTime < _checkEnemyInterval) return;
    _lastCheckEnemyTime = now;
    if (!_owner->collisionStatus || _inObstacle) return;
    // collisionStatus stays set until the way back ends. Without this flag the next check, 0.04 s
    // later, would stop that walk and plan it again.
    _inObstacle = true;
    _owner->StopWalks();
    auto path = AStart::FindPathFormEigh(CurrentCell(), _lastStartPos, TileEntityData::GridMap());
    std::vector<Engine::Vector3> points;
    if (path)
        if (auto centres = UniversalExtension::APathToVector3(&*path)) points = std::move(*centres);
    int serial = _enterSerial;
    // Without a way back the bump is forgotten as well, and the state walks on next frame.
    _owner->StartCoroutine(
        EnemyExtensions::MoveAlongPath(_owner, std::move(points), RecoverySpeed(), 1.0f, [this, serial] {
            if (!_owner || _enterSerial != serial) return;
            // Both flags are cleared before NextWalk, or the new walk would be taken for a bump or
            // never recover from one. NextWalk comes last because it may change the state, as the
            // search does when it finds no cell.
            _inObstacle = false;
            _owner->collisionStatus = false;
            NextWalk();
        }));
}

void RoamStateBase::OnUpdate(Framework::Fsm<EnemyBase>&, float, float) {
    if (!_owner) return;
    Recover();
    CheckSight();
}

void RoamStateBase::OnAssistedShooting(Framework::GameEventArgs& e) {
    if (!_owner) return;
    auto& args = static_cast<AssistedShootingEventArgs&>(e);
    // A shot exactly at the hearing range is not heard, while BeginInvestigation accepts that
    // distance: with a range of 8, a shot at 8.0 is ignored and a kill at 8.0 is answered.
    if (Engine::Vector3::Distance(args.SignalPos, _self->position()) >= _data->HearingRange()) return;
    if (EnemyExtensions::AuxiliaryShootingDetection(*_owner, _owner->CheckLayer)) {
        _fsm->SetData(EnemyBase::FastShootKey, true);
        ChangeTo(_rules.attack);
    } else if (_rules.assisted == EnemyKindRules::AssistedAnswer::FollowUp) {
        OnAssistedShootingMissed();
    }
}

bool RoamStateBase::BeginInvestigation(const Engine::Vector3& noise) {
    if (Engine::Vector3::Distance(noise, _self->position()) > _data->HearingRange()) return false;
    _owner->StopWalks();
    // The investigation replaces a way back that was under way.
    _inObstacle = false;
    // A bump still set here would make Recover stop the investigation and send the guard back.
    _owner->collisionStatus = false;
    PlayAnimation("Idle");
    return true;
}

void RoamStateBase::OnTriggerProps(Framework::GameEventArgs& e) {
    if (!_owner) return;
    auto& args = static_cast<TriggerPropsEventArgs&>(e);
    if (!BeginInvestigation(args.PropsPos)) return;
    Engine::Transform* phiz = _owner->PhizPoint();
    Engine::Vector3 at = phiz ? phiz->position() : _self->position();
    // Copied because the callback may run after the event arguments are gone. The guard stands
    // idle until then, unlike the answer to a death, which starts walking at once.
    Engine::Vector3 target = args.PropsPos;
    int serial = _enterSerial;
    if (auto* entity = GameEntry::Entity())
        EntityExtension::ShowEffect(*entity, Effects::Phiz, at, [this, serial, target] {
            if (!_owner || _enterSerial != serial) return;
            PlayAnimation("Move10");
            MoveToTarget(target, _data->PatrolSpeed());
        });
}

void RoamStateBase::OnEnemyDeath(Framework::GameEventArgs& e) {
    if (!_owner) return;
    auto& args = static_cast<EnemyDeathEventArgs&>(e);
    if (!BeginInvestigation(args.DeathPos)) return;
    if (auto* find = _owner->FindEffect()) find->SetEffect(false, _self);
    PlayAnimation("Move50");
    MoveToTarget(args.DeathPos, _data->FollowUpSpeed());
}

void RoamStateBase::MoveToTarget(const Engine::Vector3& target, float speed) {
    const GameGrid& grid = TileEntityData::GridMap();
    GameGridPos t = UniversalExtension::WorldPosToGridPos(target);
    GameGridPos block = InvestigationBlock();
    std::vector<GameGridPos> choices;
    // The noise cell is the block's low corner: for a noise at (5, 5) and a block of {3, 3}, x and
    // y each run from 5 to 7. Blocked cells and cells outside the grid are left out.
    for (int i = 0; i < block.x; ++i)
        for (int j = 0; j < block.y; ++j)
            if (Walkable(grid, t.x + i, t.y + j)) choices.push_back({t.x + i, t.y + j});
    // Range needs at least one choice. The empty path puts OnNoPath off to the next frame, as in
    // WalkTo, instead of calling it from inside the event handler.
    if (choices.empty()) {
        int serial = _enterSerial;
        _owner->StartCoroutine(EnemyExtensions::MoveAlongPath(_owner, {}, speed, 1.0f, [this, serial] {
            if (_owner && _enterSerial == serial) OnNoPath();
        }));
        return;
    }
    GameGridPos cell =
        choices[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(choices.size())))];
    // Arrival leads back to the state's ordinary walks. A bump on the way returns the guard to
    // where its last ordinary walk began, not to where it heard the noise.
    WalkTo(cell, speed, [this] { NextWalk(); });
}

} // namespace RunTime
