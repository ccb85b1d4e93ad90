/*
 * Opens the menu and then the lead while the cover is still on, and lifts the cover last so both
 * appear together. ShopPointer fills in only places and text; OnEnter adds the click.
 */
#include "GameMain/Scripts/FsmState/GameMode/OpenShopState.h"

#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/UI/MenuForm.h"

namespace RunTime {

LeadForm::LeadData OpenShopState::ShopPointer() {
    LeadForm::LeadData lead;
    lead.maskPos = {204, 222, 0};
    lead.maskRect = {204, 120};
    lead.fingerPos = {221, 121, 0};
    lead.textPos = MenuForm::LeadTextPos;
    lead.textRect = MenuForm::LeadTextRect;
    lead.textContent = "Enter the store,enhace heroes";
    return lead;
}

void OpenShopState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    // Without a mode no form opens and the cover is not lifted.
    if (!gameModeBase) return;
    FlowForms::Open(UIFormId::MenuForm, gameModeBase);
    LeadForm::LeadData lead = ShopPointer();
    lead.callBack = WhileActive([this] { GoToNextState(*_fsm); });
    FlowForms::Open(UIFormId::LeadForm, lead);
    FlowForms::LiftCover();
}

} // namespace RunTime
