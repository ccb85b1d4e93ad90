#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyC.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyC/EnemyCStates.h"

namespace RunTime {

void EnemyC::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<C_Idle>());
    states.push_back(std::make_unique<C_Patrol>());
    states.push_back(std::make_unique<C_Attack>());
    states.push_back(std::make_unique<C_FollowUp>());
    CreateFsm(std::move(states), typeid(C_Idle));
}

} // namespace RunTime
