#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyB.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyB/EnemyBStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyB::InitFsm() {
    CreateFsm<B_Idle, B_Patrol, B_FollowUp, B_Attack>();
}

} // namespace RunTime
