#include "GameMain/Scripts/FsmState/GameMode/BuyRoleState.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"

namespace RunTime {

void BuyRoleState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    if (!gameModeBase) return;
    Listen<GameStartEventArgs>([this](GameStartEventArgs&) { GoToNextState(*_fsm); });
    FlowForms::Open(UIFormId::ShopForm);
}

} // namespace RunTime
