/*
 * Takes the time limit from the user data and starts a level chain that ends in
 * LimitedTimeGameState.
 */
#include "GameMain/Scripts/GameMode/LimitedTimeMode.h"

#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"
#include "GameMain/Scripts/FsmState/GameMode/LimitedTimeGameState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/FsmState/GameMode/ReadyToPlayState.h"

namespace RunTime {

void LimitedTimeMode::InitFsm(const Framework::UserData& userData) {
    // Read before StartChain, because that call already starts the machine. User data holding
    // 90.0f gives 90; user data without a float gives 0.
    const float* time = userData.Get<float>();
    totalTime = time ? *time : 0.0f;
    StartChain<LoadAssetsState, LoadSceneState, AddRandomColorBlocksState, ReadyToPlayState,
               LimitedTimeGameState>("LimitedTimeMode");
}

} // namespace RunTime
