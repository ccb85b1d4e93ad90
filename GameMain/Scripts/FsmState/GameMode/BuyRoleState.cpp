/*
 * Opens the shop and waits for the game start event, whose handler needs the _fsm kept from enter
 * to leave to reach the next state.
 */
#include "GameMain/Scripts/FsmState/GameMode/BuyRoleState.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"

namespace RunTime {

void BuyRoleState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    _fsm = &fsm;
    if (!gameModeBase) return;
    Listen<GameStartEventArgs>([this](GameStartEventArgs&) { GoToNextState(*_fsm); });
    FlowForms::Open(UIFormId::ShopForm);
}

void BuyRoleState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
