/*
 * Turns a guard's own area into an endless loop of walks. On enter, PatrolState fixes range and
 * centre, fills _canWalkList from them and starts a walk; a walk that ends calls StartPatrol
 * again, which picks the next cell and passes it to WalkTo in RoamStateBase. _lastStartPos is set
 * before each patrol walk, because Recover plans its way back to it. The concentrated-fire
 * subscription lasts from enter to leave and can end the patrol early.
 */
#include "GameMain/Scripts/FsmState/EnemyState/PatrolState.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <algorithm>
#include <limits>

namespace RunTime {

void PatrolStateBase::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    RoamStateBase::OnEnter(fsm);
    if (auto* events = GameEntry::Event())
        _concentrateHandle =
            events->Subscribe(ConcentrateFireEventArgs::EventId(),
                              [this](void* s, Framework::GameEventArgs& e) { ConcentrateFireEvent(s, e); });
}

void PatrolStateBase::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    if (auto* events = GameEntry::Event(); events && _concentrateHandle)
        events->Unsubscribe(ConcentrateFireEventArgs::EventId(), _concentrateHandle);
    // Zero stands for no subscription, so a leave without a matching subscribe unsubscribes
    // nothing.
    _concentrateHandle = 0;
    RoamStateBase::OnLeave(fsm, isShutdown);
}

void PatrolStateBase::ConcentrateFireEvent(void*, Framework::GameEventArgs& e) {
    if (!_owner || !_fsm) return;
    auto& args = static_cast<ConcentrateFireEventArgs&>(e);
    if (!(args.distance > Engine::Vector3::Distance(args.SignalPos, _self->position()))) return;
    if (EnemyExtensions::AuxiliaryShootingDetection(*_owner, _owner->CheckLayer)) {
        // Stored before the change, so the flag is already in the machine's data when the attack
        // state starts.
        _fsm->SetData(EnemyBase::FastShootKey, true);
        ChangeToAttackState2(*_fsm);
    } else {
        ChangeToFollowState(*_fsm);
    }
}

void PatrolState::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    PatrolStateBase::OnEnter(fsm);
    // Must come before CollectCandidates, which reads the range. Other kinds keep the member's
    // default of 6.
    if (_rules.candidates == EnemyKindRules::Candidates::PatrolRangeArea)
        _patrolRange = _data->PatrolRange().magnitude();
    SubscribeHearing();
    // Without a held cell the area is centred on wherever the guard stands at this enter.
    _centerGridPos = _data->HoldGrid().empty() ? CurrentCell() : _data->HoldGrid()[0];
    _lastStartPos = CurrentCell();
    CollectCandidates();
    if (!_rules.animatesEachWalk) PlayAnimation("Move10");
    StartPatrol();
}

void PatrolState::OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) {
    if (!_rules.animatesEachWalk) {
        _canWalkList.clear();
        _movePath.clear();
    }
    PatrolStateBase::OnLeave(fsm, isShutdown);
}

float PatrolState::RecoverySpeed() const {
    return _data->PatrolSpeed();
}

GameGridPos PatrolState::InvestigationBlock() const {
    if (!_rules.investigateInPatrolRange) return {3, 3};
    return {static_cast<int>(_data->PatrolRange().x), static_cast<int>(_data->PatrolRange().y)};
}

float PatrolState::SightRange() const {
    return _rules.sightRangeIsConeRange ? _owner->CheckRange() : 20.0f;
}

void PatrolState::CollectCandidates() {
    _canWalkList.clear();
    const GameGridPos first = _centerGridPos;
    auto append = [this](const std::vector<GameGridPos>& cells) {
        _canWalkList.insert(_canWalkList.end(), cells.begin(), cells.end());
    };
    switch (_rules.candidates) {
    // Run leaves out its start cell, so the centre is added separately and the list is never
    // empty. With the centre at x 4 and walls at x 1 and 7, it becomes 4, 3, 2, 5, 6.
    case EnemyKindRules::Candidates::RowRuns:
        _canWalkList.push_back(first);
        append(Run(first, {-1, 0}));
        append(Run(first, {1, 0}));
        break;
    case EnemyKindRules::Candidates::ColumnAndRowRuns:
        _canWalkList.push_back(first);
        append(Run(first, {0, -1}));
        append(Run(first, {0, 1}));
        append(Run(first, {-1, 0}));
        append(Run(first, {1, 0}));
        break;
    case EnemyKindRules::Candidates::Area:
        append(AreaCells(first, _patrolRange));
        break;
    case EnemyKindRules::Candidates::PatrolRangeArea:
        // A patrol range of (3, 4) has magnitude 5 and gives the free cells within 4 of the
        // centre. A magnitude below 1 gives an empty list, and ChooseNextCell then returns the
        // current cell.
        append(AreaCells(first, _patrolRange - 1.0f));
        break;
    }
}

GameGridPos PatrolState::ChooseNextCell(GameGridPos current) {
    if (_canWalkList.empty()) return current;
    auto farthest = [&] {
        GameGridPos best = _canWalkList[0];
        float bestDistance = -1;
        for (const auto& c : _canWalkList)
            if (float d = GameGridPos::Distance(c, current); d > bestDistance) {
                best = c;
                bestDistance = d;
            }
        return best;
    };
    if (_rules.nextCell == EnemyKindRules::NextCell::Farthest) return farthest();
    // One shuffle with the seeded generator, then the first that meets the rule: the choice is
    // uniform among the cells that qualify and always ends.
    std::vector<GameGridPos> order = _canWalkList;
    // Range excludes its upper bound, so i + 1 lets a cell stay in its place. Three cells take a
    // draw from 0 to 2, then one from 0 to 1.
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)],
                  order[static_cast<std::size_t>(Engine::Random::Range(0, i + 1))]);
    // A range of 6 gives a limit of 5: the far rule takes cells 5 or more away, the other rule
    // cells under 5, which can include the current cell.
    const float limit = _patrolRange - 1.0f;
    const bool far = _rules.nextCell == EnemyKindRules::NextCell::RandomFar;
    for (const auto& c : order) {
        float d = GameGridPos::Distance(c, current);
        if (far ? d >= limit : d < limit) return c;
    }
    if (far) return farthest();
    // Reached when no candidate is nearer than limit, as after a long chase. Measuring from the
    // centre instead of the guard leads it back into its area.
    GameGridPos best = _canWalkList[0];
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& c : _canWalkList)
        if (float d = GameGridPos::Distance(c, _centerGridPos); d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    return best;
}

void PatrolState::StartPatrol() {
    if (!_owner) return;
    _lastStartPos = CurrentCell();
    if (_rules.animatesEachWalk) PlayAnimation("Move10");
    GameGridPos next = ChooseNextCell(_lastStartPos);
    if (_rules.logsPatrolTarget)
        Engine::Debug::Log("targetPos:(" + std::to_string(next.x) + ", " + std::to_string(next.y) + ")");
    // A next cell equal to the current one is a walk of one point, which ends on the next frame.
    WalkTo(next, _data->PatrolSpeed(), [this] { StartPatrol(); });
}

} // namespace RunTime
