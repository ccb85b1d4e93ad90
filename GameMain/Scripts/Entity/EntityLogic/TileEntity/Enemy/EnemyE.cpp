#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyE.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyE/EnemyEStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyE::InitFsm() {
    CreateFsm<E_Idle, E_Patrol, E_Attack, E_SearchPlayer, E_FollowUp>();
}

} // namespace RunTime
