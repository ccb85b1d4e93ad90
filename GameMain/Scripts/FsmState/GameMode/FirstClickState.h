#pragma once
// The tutorial's first tap hint, on the tutorial guard nearest to the start door; reaching it
// leads on to the second hint after a short pause.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class FirstClickState : public GameState {
public:
    static constexpr double NextDelay = 0.8;

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    GameModeFsm* _fsm = nullptr;
};

} // namespace RunTime
