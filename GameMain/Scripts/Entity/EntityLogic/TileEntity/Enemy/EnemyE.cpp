#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyE.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyE/EnemyEStates.h"

namespace RunTime {

void EnemyE::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<E_Idle>());
    states.push_back(std::make_unique<E_Patrol>());
    states.push_back(std::make_unique<E_Attack>());
    states.push_back(std::make_unique<E_SearchPlayer>());
    states.push_back(std::make_unique<E_FollowUp>());
    CreateFsm(std::move(states), typeid(E_Idle));
}

} // namespace RunTime
