/*
 * Runs the base play entry, has the mode instantiate the player, and leaves the HUD to the later
 * player-enter event.
 */
#include "GameMain/Scripts/FsmState/GameMode/UsuallyGameState.h"

#include "GameMain/Scripts/GameMode/GameModeBase.h"

namespace RunTime {

void UsuallyGameState::OnEnter(GameModeFsm& fsm) {
    PlayGameState::OnEnter(fsm);
    gameModeBase->InstantiatePlayer({});
    OpenShieldTipsIfNeeded();
}

void UsuallyGameState::OnPlayerEnterEvent() {
    OpenHud(static_cast<GameState*>(this));
}

} // namespace RunTime
