#pragma once
// The tutorial's first step: starts the level, lifts the cover and then shows the tutorial player;
// its entry opens the HUD and moves on to the first tap hint.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class EnterTeachingState : public GameState {
protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    GameModeFsm* _fsm = nullptr;
};

} // namespace RunTime
