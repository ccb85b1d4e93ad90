#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyC.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyC/EnemyCStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyC::InitFsm() {
    CreateFsm<C_Idle, C_Patrol, C_Attack, C_FollowUp>();
}

} // namespace RunTime
