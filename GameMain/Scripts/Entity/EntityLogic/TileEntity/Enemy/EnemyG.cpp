#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyG.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyG/EnemyGStates.h"

namespace RunTime {

// The states in the order the kind's machine lists them; the first is where it starts.
void EnemyG::InitFsm() {
    CreateFsm<G_Idle, G_Patrol, G_Attack, G_SearchPlayer, G_FollowUp>();
}

} // namespace RunTime
