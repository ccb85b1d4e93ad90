#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyF.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyF/EnemyFStates.h"

namespace RunTime {

void EnemyF::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<F_Idle>());
    states.push_back(std::make_unique<F_Patrol>());
    states.push_back(std::make_unique<F_Attack>());
    states.push_back(std::make_unique<F_SearchPlayer>());
    states.push_back(std::make_unique<F_FollowUp>());
    CreateFsm(std::move(states), typeid(F_Idle));
}

} // namespace RunTime
