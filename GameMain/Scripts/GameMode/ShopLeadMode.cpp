/*
 * Puts OpenShopState and BuyRoleState where the ordinary chain has its ready step and ends in the
 * same UsuallyGameState, while player, win and loss handling come unchanged from LevelMode.
 */
#include "GameMain/Scripts/GameMode/ShopLeadMode.h"

#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"
#include "GameMain/Scripts/FsmState/GameMode/BuyRoleState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/FsmState/GameMode/OpenShopState.h"
#include "GameMain/Scripts/FsmState/GameMode/UsuallyGameState.h"

namespace RunTime {

void ShopLeadMode::InitFsm(const Framework::UserData&) {
    StartChain<LoadAssetsState, LoadSceneState, AddRandomColorBlocksState, OpenShopState, BuyRoleState,
               UsuallyGameState>("ShopLeadMode");
}

} // namespace RunTime
