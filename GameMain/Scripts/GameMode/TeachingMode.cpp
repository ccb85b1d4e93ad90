/*
 * Runs the tutorial as a chain of loading states, an entering state and three click states.
 * Finding the guards and showing a hint are static helpers that need no mode at hand. The level
 * ends through GameSuccess, which FallBack also calls when the script cannot go on; revival and
 * failure throw instead.
 */
#include "GameMain/Scripts/GameMode/TeachingMode.h"

#include "Engine/Core/Debug.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"
#include "GameMain/Scripts/FsmState/GameMode/EnterTeachingState.h"
#include "GameMain/Scripts/FsmState/GameMode/FirstClickState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/FsmState/GameMode/SecondClickState.h"
#include "GameMain/Scripts/FsmState/GameMode/ThirdClickState.h"
#include "GameMain/Scripts/GameMode/FlowField.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include <stdexcept>

namespace RunTime {

// The last click state has no successor in the chain, so the tutorial is ended by a call to
// GameSuccess and not by moving on to another state.
void TeachingMode::InitFsm(const Framework::UserData&) {
    StartChain<LoadAssetsState, LoadSceneState, AddRandomColorBlocksState, EnterTeachingState,
               FirstClickState, SecondClickState, ThirdClickState>("TeachingMode");
}

// Without an entity component or an "Enemy" group the list is empty, the same result as when no
// guard is left, so a caller needs to test for empty only.
std::vector<Framework::EntityLogic*> TeachingMode::NoviceEnemies() {
    std::vector<Framework::EntityLogic*> novices;
    if (auto* entity = GameEntry::Entity())
        if (auto* group = entity->GetEntityGroup("Enemy"))
            for (auto* logic : group->GetAllEntities())
                if (FlowField::IsNoviceEnemy(logic)) novices.push_back(logic);
    return novices;
}

// Without an entity component no hint appears and the callback is dropped without running, so
// whatever waits for it does not go on.
void TeachingMode::ShowTouchHint(const Engine::Vector3& pos, std::function<void()> callBack) {
    if (auto* entity = GameEntry::Entity())
        EntityExtension::ShowEntity(*entity, "RunTime.HintEffect", TouchHintAssetPath, "Effects",
                                    HintEffectData::Create(pos, std::move(callBack)));
}

// The state's name serves the warning alone. As the end goes through EndLevel, a second call logs
// again but opens no second form.
void TeachingMode::FallBack(const char* state) {
    Engine::Debug::LogWarning(std::string("Tutorial: ") + state +
                              " has no tutorial guard left; the tutorial ends");
    GameSuccess({});
}

void TeachingMode::InstantiatePlayer(const Framework::UserData&) {
    FlowField::ShowPlayer("RunTime.TutorialPlayer");
}

void TeachingMode::RevivePlayer(const Framework::UserData&) {
    throw std::logic_error("");
}

// Throws without touching EndLevel, so the call leaves the level open and a later win still
// counts.
void TeachingMode::GameFailure(const Framework::UserData&) {
    throw std::logic_error("");
}

void TeachingMode::GameSuccess(const Framework::UserData&) {
    // Its start was reported by the game loop; the tutorial reports no completion.
    if (!EndLevel()) return;
    FlowForms::ClearAllEnemy([] { FlowForms::Open(UIFormId::SuccessForm); });
}

} // namespace RunTime
