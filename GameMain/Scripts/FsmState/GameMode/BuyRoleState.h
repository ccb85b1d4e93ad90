#pragma once
// The shop lead's second step: the shop is open (it runs its own lead); the menu's start button
// below it begins ordinary play.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class BuyRoleState : public GameState {
protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    GameModeFsm* _fsm = nullptr;
};

} // namespace RunTime
