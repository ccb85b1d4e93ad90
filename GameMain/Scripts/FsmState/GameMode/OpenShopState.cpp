#include "GameMain/Scripts/FsmState/GameMode/OpenShopState.h"

#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/UI/LeadForm.h"

namespace RunTime {

void OpenShopState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    _fsm = &fsm;
    if (!gameModeBase) return;
    FlowForms::Open(UIFormId::MenuForm, gameModeBase);
    LeadForm::LeadData lead;
    lead.maskPos = {204, 222, 0};
    lead.maskRect = {204, 120};
    lead.fingerPos = {221, 121, 0};
    lead.textPos = {0, 333, 0};
    lead.textRect = {0, 0};
    lead.textContent = "Enter the store,enhace heroes";
    lead.callBack = WhileActive([this] { GoToNextState(*_fsm); });
    FlowForms::Open(UIFormId::LeadForm, lead);
    FlowForms::LiftCover();
}

void OpenShopState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
