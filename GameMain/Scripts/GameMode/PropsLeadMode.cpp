/*
 * Carries the lead record from the mode's user data into the state machine. InitFsm parks it in
 * _leadData because the machine does not exist yet. StartChain then creates the machine and calls
 * BeforeStart, which stores the record under LeadDataName before the first state runs.
 */
#include "GameMain/Scripts/GameMode/PropsLeadMode.h"

#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/FsmState/GameMode/PropsLeadState.h"
#include "GameMain/Scripts/FsmState/GameMode/ReadyToPlayState.h"
#include "GameMain/Scripts/UI/LeadForm.h"

namespace RunTime {

// Sizes, text and props type are filled in; the three positions stay zero, as the object to point
// at is not known here.
Framework::UserData PropsLeadMode::LeadRecord(const std::string& propsType) {
    LeadForm::LeadData lead;
    lead.maskPos = {0, 0, 0};
    lead.maskRect = {120, 120};
    lead.fingerPos = {0, 0, 0};
    lead.textPos = {0, 0, 0};
    lead.textRect = {400, 150};
    lead.textContent = "If you collect three keys,\nyou will receive a reward";
    lead.propsType = propsType;
    return lead;
}

void PropsLeadMode::InitFsm(const Framework::UserData& userData) {
    // Has to come before StartChain: BeforeStart runs inside it and would otherwise store an empty
    // record.
    _leadData = userData;
    StartChain<LoadAssetsState, LoadSceneState, AddRandomColorBlocksState, ReadyToPlayState, PropsLeadState>(
        "PropsLeadMode");
}

void PropsLeadMode::BeforeStart() {
    fsm->SetData(LeadDataName, _leadData);
}

} // namespace RunTime
