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

// kind, facing, fast shoot, broadcast, cone-range sight, candidates, next cell, assisted,
// investigates, block in patrol range, animates each walk, logs target, catches sight errors,
// search range; then the kind's states.
const R& R::A() {
    static const R r{'A',
                     Face::RowRuns,
                     false,
                     Cast::None,
                     false,
                     Cells::RowRuns,
                     Next::Farthest,
                     Heard::None,
                     false,
                     false,
                     false,
                     false,
                     false,
                     0,
                     typeid(A_Idle),
                     typeid(A_Patrol),
                     typeid(A_Attack),
                     typeid(A_FollowUp),
                     std::nullopt};
    return r;
}
const R& R::B() {
    static const R r{'B',
                     Face::ColumnRuns,
                     false,
                     Cast::None,
                     true,
                     Cells::ColumnAndRowRuns,
                     Next::Farthest,
                     Heard::None,
                     false,
                     false,
                     false,
                     false,
                     false,
                     0,
                     typeid(B_Idle),
                     typeid(B_Patrol),
                     typeid(B_Attack),
                     typeid(B_FollowUp),
                     std::nullopt};
    return r;
}
const R& R::C() {
    static const R r{'C',
                     Face::Random,
                     false,
                     Cast::None,
                     false,
                     Cells::Area,
                     Next::RandomFar,
                     Heard::FollowUp,
                     false,
                     false,
                     false,
                     false,
                     false,
                     0,
                     typeid(C_Idle),
                     typeid(C_Patrol),
                     typeid(C_Attack),
                     typeid(C_FollowUp),
                     std::nullopt};
    return r;
}
const R& R::D() {
    static const R r{'D',
                     Face::Random,
                     true,
                     Cast::AssistedShooting,
                     false,
                     Cells::Area,
                     Next::RandomFar,
                     Heard::Ignore,
                     true,
                     false,
                     true,
                     false,
                     false,
                     0,
                     typeid(D_Idle),
                     typeid(D_Patrol),
                     typeid(D_Attack),
                     typeid(D_FollowUp),
                     std::nullopt};
    return r;
}
const R& R::E() {
    static const R r{'E',
                     Face::Random,
                     true,
                     Cast::AssistedShooting,
                     false,
                     Cells::Area,
                     Next::RandomFar,
                     Heard::Ignore,
                     true,
                     false,
                     true,
                     false,
                     false,
                     5,
                     typeid(E_Idle),
                     typeid(E_Patrol),
                     typeid(E_Attack),
                     typeid(E_FollowUp),
                     typeid(E_SearchPlayer)};
    return r;
}
const R& R::F() {
    static const R r{'F',
                     Face::Random,
                     true,
                     Cast::AssistedShooting,
                     false,
                     Cells::PatrolRangeArea,
                     Next::RandomNear,
                     Heard::Ignore,
                     true,
                     true,
                     true,
                     true,
                     false,
                     5,
                     typeid(F_Idle),
                     typeid(F_Patrol),
                     typeid(F_Attack),
                     typeid(F_FollowUp),
                     typeid(F_SearchPlayer)};
    return r;
}
const R& R::G() {
    static const R r{'G',
                     Face::Random,
                     true,
                     Cast::ConcentrateFire,
                     false,
                     Cells::PatrolRangeArea,
                     Next::RandomNear,
                     Heard::Ignore,
                     true,
                     true,
                     true,
                     true,
                     true,
                     2,
                     typeid(G_Idle),
                     typeid(G_Patrol),
                     typeid(G_Attack),
                     typeid(G_FollowUp),
                     typeid(G_SearchPlayer)};
    return r;
}

} // namespace RunTime
