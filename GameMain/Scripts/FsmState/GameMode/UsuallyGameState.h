#pragma once
// The play of an ordinary level (and the end of the shop lead): shows the player, opens the HUD
// when it has walked in, and ends the level on the last enemy's or the player's death.
#include "GameMain/Scripts/FsmState/GameMode/PlayGameState.h"

namespace RunTime {

class UsuallyGameState : public PlayGameState {
protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnPlayerEnterEvent() override;
};

} // namespace RunTime
