#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyD.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyD/EnemyDStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyD::InitFsm() {
    CreateFsm<D_Idle, D_Patrol, D_Attack, D_FollowUp>();
}

} // namespace RunTime
