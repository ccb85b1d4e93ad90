#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyG.h"

#include "GameMain/Scripts/FsmState/EnemyState/EnemyG/EnemyGStates.h"

namespace RunTime {

void EnemyG::InitFsm() {
    Framework::Fsm<EnemyBase>::StateList states;
    states.push_back(std::make_unique<G_Idle>());
    states.push_back(std::make_unique<G_Patrol>());
    states.push_back(std::make_unique<G_Attack>());
    states.push_back(std::make_unique<G_SearchPlayer>());
    states.push_back(std::make_unique<G_FollowUp>());
    CreateFsm(std::move(states), typeid(G_Idle));
}

} // namespace RunTime
