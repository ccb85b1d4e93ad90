/*
 * Strings five states together for an ordinary level and handles its outcome. A win or a loss
 * first has to pass EndLevel, is then reported to the SDK under the current level number, and has
 * its form opened from a callback given to FlowForms. RevivePlayer lifts the end mark, after which
 * the same level can be won or lost again.
 */
#include "GameMain/Scripts/GameMode/LevelMode.h"

#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/FsmState/GameMode/ReadyToPlayState.h"
#include "GameMain/Scripts/FsmState/GameMode/UsuallyGameState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/FlowField.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"

namespace RunTime {

void LevelMode::InitFsm(const Framework::UserData&) {
    StartChain<LoadAssetsState, LoadSceneState, AddRandomColorBlocksState, ReadyToPlayState,
               UsuallyGameState>("LevelMode");
}

void LevelMode::InstantiatePlayer(const Framework::UserData&) {
    FlowField::ShowPlayer("RunTime.Player");
}

void LevelMode::RevivePlayer(const Framework::UserData&) {
    // Without this, EndLevel would turn away the next win or loss and the revived level could not
    // end.
    RestartLevel();
    FlowField::ShowPlayer("RunTime.Player");
}

void LevelMode::GameSuccess(const Framework::UserData&) {
    // A kill that lands after the player's death stops here, so the level is not reported as
    // complete on top of failed.
    if (!EndLevel()) return;
    int level = GameData::persistentData().Level();
    SDK::Runtime::SDKManager::NewProgressionEvent(level, SDK::Core::GAProgressionStatus::Complete);
    SDK::Runtime::SDKManager::TrackGameLevel(level, SDK::Core::LevelStatus::Successful);
    FlowForms::ClearAllEnemy([] { FlowForms::Open(UIFormId::SuccessForm); });
}

void LevelMode::GameFailure(const Framework::UserData&) {
    if (!EndLevel()) return;
    int level = GameData::persistentData().Level();
    SDK::Runtime::SDKManager::NewProgressionEvent(level, SDK::Core::GAProgressionStatus::Fail);
    SDK::Runtime::SDKManager::TrackGameLevel(level, SDK::Core::LevelStatus::Failed);
    FlowForms::Defeat([this] {
        // The wait uses the mode's own timer, so clearing the mode during these 3 seconds stops
        // the fail form as well.
        StartTimer(FailFormDelay, [this] {
            // Passed as the base pointer, so the form receives the same type whichever derived
            // mode has failed.
            FlowForms::Open(UIFormId::FailForm, static_cast<GameModeBase*>(this));
            FlowField::CameraToInitPos();
        });
    });
}

} // namespace RunTime
