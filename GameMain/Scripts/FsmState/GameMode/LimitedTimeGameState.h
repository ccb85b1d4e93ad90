#pragma once
// The play of a timed level: the level's time counts down on game time from every entry of the
// player; when it runs out the player dies, which loses the level. A kill after the time is up
// does not win.
#include "GameMain/Scripts/FsmState/GameMode/PlayGameState.h"

namespace RunTime {

class LimitedTimeGameState : public PlayGameState {
public:
    float elapsedTime = 0; // time left, counting down
    float totalTime = 0;
    bool timerEnds = true;

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnUpdate(GameModeFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnPlayerEnterEvent() override;
    void OnLevelWon() override { timerEnds = true; }
    bool CountsEnemyDeath() const override { return !timerEnds; }
};

} // namespace RunTime
