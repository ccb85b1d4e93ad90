#include "GameMain/Scripts/FsmState/GameMode/PlayGameState.h"

#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"

namespace RunTime {

void PlayGameState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    Listen<PlayerEnterEventArgs>([this](PlayerEnterEventArgs&) {
        OnPlayerEnterEvent();
        // Revived into a level whose last guard died while the player was down.
        if (_clearedWhileDown && gameModeBase && !gameModeBase->IsLevelOver()) Win();
    });
    Listen<EnemyDeathEventArgs>([this](EnemyDeathEventArgs& e) { OnEnemyDieEvent(e.EnemyId); });
    Listen<PlayerDeathEventArgs>([this](PlayerDeathEventArgs&) { OnPlayerDeathEvent(); });
    _enemySet = &GameData::transientData().EnemySet;
}

void PlayGameState::OnEnemyDieEvent(int enemyId) {
    if (!gameModeBase || !CountsEnemyDeath() || !_enemySet) return;
    // Only a death that really removed one of the level's enemies can empty the set. A guard that
    // dies after the loss (struck as the player fell: its death comes a moment after the blow) is
    // removed all the same, or a revived player could never win.
    if (_enemySet->erase(enemyId) == 0 || !_enemySet->empty()) return;
    if (gameModeBase->IsLevelOver()) {
        _clearedWhileDown = true;
        return;
    }
    Win();
}

void PlayGameState::Win() {
    _clearedWhileDown = false;
    CloseHud();
    gameModeBase->GameSuccess({});
    OnLevelWon();
}

void PlayGameState::OnPlayerDeathEvent() {
    if (!gameModeBase || gameModeBase->IsLevelOver()) return;
    CloseHud();
    gameModeBase->GameFailure({});
}

void PlayGameState::OpenHud(const Framework::UserData& userData) {
    _gameFormId = FlowForms::Open(UIFormId::GameForm, userData);
}

void PlayGameState::CloseHud() {
    FlowForms::Close(_gameFormId);
}

void PlayGameState::OpenShieldTipsIfNeeded() {
    if (GameData::persistentData().BeHaveShieldEnemy) FlowForms::Open(UIFormId::ShieldTipsForm);
}

void PlayGameState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _clearedWhileDown = false;
    if (_enemySet) _enemySet->clear();
    _enemySet = nullptr;
    _gameFormId.reset();
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
