#pragma once
// The tutorial's last tap hint, on the walked tutorial guard; reaching it wins the tutorial.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class ThirdClickState : public GameState {
protected:
    void OnEnter(GameModeFsm& fsm) override;
};

} // namespace RunTime
