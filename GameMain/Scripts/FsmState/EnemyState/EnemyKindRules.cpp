/*
 * Builds the fixed row of rules for each guard kind and ties it to that kind's concrete state
 * classes through their type indices. A named state passes its row to its base constructor, and
 * the shared role states then read the row through a reference instead of testing the kind
 * themselves. Transitions use the stored indices: a state hands one of them to ChangeTo, which
 * asks the machine for the state of that type. The state headers are included here because typeid
 * needs complete classes, while the rules header stays free of them and so avoids an include
 * cycle.
 */
#include "GameMain/Scripts/FsmState/EnemyState/EnemyKindRules.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyA/EnemyAStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyB/EnemyBStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyC/EnemyCStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyD/EnemyDStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyE/EnemyEStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyF/EnemyFStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyG/EnemyGStates.h"

namespace RunTime {

using R = EnemyKindRules;
using Face = R::Facing;
using Cast = R::Broadcast;
using Cells = R::Candidates;
using Next = R::NextCell;
using Heard = R::AssistedAnswer;

// The table of the kinds, one row each.
const R& R::A() {
    // Built on the first call, so a state constructed during static initialisation still finds a
    // finished row. Designated initialisers must keep the order in which the struct declares its
    // fields. The letter is more than a label: AttackLost compares it with 'B', so 'A' sends a
    // guard that lost the player back to patrol. With search empty, FollowUpTimeout also yields
    // patrol.
    static const R r{.kind = 'A',
                     .idleFacing = Face::RowRuns,
                     .readsFastShoot = false,
                     .readyBroadcast = Cast::None,
                     .sightRangeIsConeRange = false,
                     .candidates = Cells::RowRuns,
                     .nextCell = Next::Farthest,
                     .assisted = Heard::None,
                     .investigates = false,
                     .investigateInPatrolRange = false,
                     .animatesEachWalk = false,
                     .logsPatrolTarget = false,
                     .catchesSightErrors = false,
                     .searchRange = 0,
                     .idle = typeid(A_Idle),
                     .patrol = typeid(A_Patrol),
                     .attack = typeid(A_Attack),
                     .followUp = typeid(A_FollowUp),
                     .search = std::nullopt};
    // The reference stays valid until static objects are destroyed; states store it rather than a
    // copy, so a row must never become an automatic local.
    return r;
}
const R& R::B() {
    // Differs from row A in idle facing, sight range and candidate cells, besides its letter and
    // state types. 'B' is the last letter for which AttackLost picks patrol.
    static const R r{.kind = 'B',
                     .idleFacing = Face::ColumnRuns,
                     .readsFastShoot = false,
                     .readyBroadcast = Cast::None,
                     .sightRangeIsConeRange = true,
                     .candidates = Cells::ColumnAndRowRuns,
                     .nextCell = Next::Farthest,
                     .assisted = Heard::None,
                     .investigates = false,
                     .investigateInPatrolRange = false,
                     .animatesEachWalk = false,
                     .logsPatrolTarget = false,
                     .catchesSightErrors = false,
                     .searchRange = 0,
                     .idle = typeid(B_Idle),
                     .patrol = typeid(B_Patrol),
                     .attack = typeid(B_Attack),
                     .followUp = typeid(B_FollowUp),
                     .search = std::nullopt};
    return r;
}
const R& R::C() {
    // 'C' is greater than 'B', so from this row on AttackLost picks the chase: attack, then
    // followUp. As search is empty, a chase that times out ends in C_Patrol. This is the one row
    // whose assisted answer is FollowUp.
    static const R r{.kind = 'C',
                     .idleFacing = Face::Random,
                     .readsFastShoot = false,
                     .readyBroadcast = Cast::None,
                     .sightRangeIsConeRange = false,
                     .candidates = Cells::Area,
                     .nextCell = Next::RandomFar,
                     .assisted = Heard::FollowUp,
                     .investigates = false,
                     .investigateInPatrolRange = false,
                     .animatesEachWalk = false,
                     .logsPatrolTarget = false,
                     .catchesSightErrors = false,
                     .searchRange = 0,
                     .idle = typeid(C_Idle),
                     .patrol = typeid(C_Patrol),
                     .attack = typeid(C_Attack),
                     .followUp = typeid(C_FollowUp),
                     .search = std::nullopt};
    return r;
}
const R& R::D() {
    // Shares roaming and facing with row C, but adds the ready broadcast, the fast start,
    // investigation and the per-walk animation. Ignore is not the same as None: the call is still
    // heard, and only the answer to a failed line test differs from C's.
    static const R r{.kind = 'D',
                     .idleFacing = Face::Random,
                     .readsFastShoot = true,
                     .readyBroadcast = Cast::AssistedShooting,
                     .sightRangeIsConeRange = false,
                     .candidates = Cells::Area,
                     .nextCell = Next::RandomFar,
                     .assisted = Heard::Ignore,
                     .investigates = true,
                     .investigateInPatrolRange = false,
                     .animatesEachWalk = true,
                     .logsPatrolTarget = false,
                     .catchesSightErrors = false,
                     .searchRange = 0,
                     .idle = typeid(D_Idle),
                     .patrol = typeid(D_Patrol),
                     .attack = typeid(D_Attack),
                     .followUp = typeid(D_FollowUp),
                     .search = std::nullopt};
    return r;
}
const R& R::E() {
    // Row D plus a search. Because search holds a type, FollowUpTimeout returns E_SearchPlayer
    // instead of E_Patrol. searchRange and search belong together: the range is 0 in the rows
    // without a search state. The bound of 5 is exclusive, so a cell at distance 4 qualifies and
    // one at exactly 5 does not.
    static const R r{.kind = 'E',
                     .idleFacing = Face::Random,
                     .readsFastShoot = true,
                     .readyBroadcast = Cast::AssistedShooting,
                     .sightRangeIsConeRange = false,
                     .candidates = Cells::Area,
                     .nextCell = Next::RandomFar,
                     .assisted = Heard::Ignore,
                     .investigates = true,
                     .investigateInPatrolRange = false,
                     .animatesEachWalk = true,
                     .logsPatrolTarget = false,
                     .catchesSightErrors = false,
                     .searchRange = 5,
                     .idle = typeid(E_Idle),
                     .patrol = typeid(E_Patrol),
                     .attack = typeid(E_Attack),
                     .followUp = typeid(E_FollowUp),
                     .search = typeid(E_SearchPlayer)};
    return r;
}
const R& R::F() {
    // Keeps row E's combat and search rules but ties roaming and investigation to the guard's own
    // patrol range. The candidate set and the RandomNear choice change together here, giving short
    // walks inside that area where C to E take long ones.
    static const R r{.kind = 'F',
                     .idleFacing = Face::Random,
                     .readsFastShoot = true,
                     .readyBroadcast = Cast::AssistedShooting,
                     .sightRangeIsConeRange = false,
                     .candidates = Cells::PatrolRangeArea,
                     .nextCell = Next::RandomNear,
                     .assisted = Heard::Ignore,
                     .investigates = true,
                     .investigateInPatrolRange = true,
                     .animatesEachWalk = true,
                     .logsPatrolTarget = true,
                     .catchesSightErrors = false,
                     .searchRange = 5,
                     .idle = typeid(F_Idle),
                     .patrol = typeid(F_Patrol),
                     .attack = typeid(F_Attack),
                     .followUp = typeid(F_FollowUp),
                     .search = typeid(F_SearchPlayer)};
    return r;
}
const R& R::G() {
    // Row F with three rules changed: the ready broadcast asks for concentrated fire, sight errors
    // are caught, and the search is tighter. With searchRange 2, a cell at distance 1 qualifies
    // and one at 2 does not.
    static const R r{.kind = 'G',
                     .idleFacing = Face::Random,
                     .readsFastShoot = true,
                     .readyBroadcast = Cast::ConcentrateFire,
                     .sightRangeIsConeRange = false,
                     .candidates = Cells::PatrolRangeArea,
                     .nextCell = Next::RandomNear,
                     .assisted = Heard::Ignore,
                     .investigates = true,
                     .investigateInPatrolRange = true,
                     .animatesEachWalk = true,
                     .logsPatrolTarget = true,
                     .catchesSightErrors = true,
                     .searchRange = 2,
                     .idle = typeid(G_Idle),
                     .patrol = typeid(G_Patrol),
                     .attack = typeid(G_Attack),
                     .followUp = typeid(G_FollowUp),
                     .search = typeid(G_SearchPlayer)};
    return r;
}

} // namespace RunTime
