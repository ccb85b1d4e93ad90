#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyD.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyD/EnemyDStates.h"

namespace RunTime {

void EnemyD::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<D_Idle>());
    states.push_back(std::make_unique<D_Patrol>());
    states.push_back(std::make_unique<D_Attack>());
    states.push_back(std::make_unique<D_FollowUp>());
    CreateFsm(std::move(states), typeid(D_Idle));
}

} // namespace RunTime
