#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyA.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyA/EnemyAStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyA::InitFsm() {
    CreateFsm<A_Idle, A_Patrol, A_FollowUp, A_Attack>();
}

} // namespace RunTime
