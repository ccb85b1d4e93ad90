#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyA.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyA/EnemyAStates.h"

namespace RunTime {

void EnemyA::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<A_Idle>());
    states.push_back(std::make_unique<A_Patrol>());
    states.push_back(std::make_unique<A_FollowUp>());
    states.push_back(std::make_unique<A_Attack>());
    CreateFsm(std::move(states), typeid(A_Idle));
}

} // namespace RunTime
