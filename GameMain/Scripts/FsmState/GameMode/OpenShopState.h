#pragma once
// The shop lead's first step: the menu over the built level with a pointer toward the shop; the
// pointer's click moves on to the shop.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"
#include "GameMain/Scripts/UI/LeadForm.h"

namespace RunTime {

class OpenShopState : public GameState {
public:
    // The pointer toward the menu's shop button, without its click.
    static LeadForm::LeadData ShopPointer();

protected:
    void OnEnter(GameModeFsm& fsm) override;
};

} // namespace RunTime
