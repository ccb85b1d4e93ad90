#pragma once
// Between the built level and its play: when the menu is due it is shown over the level and play
// starts with its start button; otherwise play starts as soon as the cover has gone.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class ReadyToPlayState : public GameState {
protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    GameModeFsm* _fsm = nullptr;
};

} // namespace RunTime
