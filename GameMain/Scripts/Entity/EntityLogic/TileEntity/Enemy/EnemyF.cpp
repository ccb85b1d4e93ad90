#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyF.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyF/EnemyFStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyF::InitFsm() {
    CreateFsm<F_Idle, F_Patrol, F_Attack, F_SearchPlayer, F_FollowUp>();
}

} // namespace RunTime
