#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyB.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyB/EnemyBStates.h"

namespace RunTime {

void EnemyB::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<B_Idle>());
    states.push_back(std::make_unique<B_Patrol>());
    states.push_back(std::make_unique<B_FollowUp>());
    states.push_back(std::make_unique<B_Attack>());
    CreateFsm(std::move(states), typeid(B_Idle));
}

} // namespace RunTime
