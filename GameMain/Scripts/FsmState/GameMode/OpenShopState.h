#pragma once
// The shop lead's first step: the menu over the built level with a pointer toward the shop; the
// pointer's click moves on to the shop.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class OpenShopState : public GameState {
protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    GameModeFsm* _fsm = nullptr;
};

} // namespace RunTime
