#pragma once
// What the three play states share: they hear the player's entry, every enemy's death and the
// player's death; the last living enemy's death wins the level and the player's death loses it,
// once (a death after a win changes nothing; a kill after a loss does not win, but the guard stays
// dead, and a player revived into a level with no guard left wins at its entry). The HUD opened at the
// player's entry is the one closed at the level's end.
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"
#include <optional>
#include <set>

namespace RunTime {

class PlayGameState : public GameState {
public:
    // The shield-enemy tip, when the level has a shielded enemy.
    static void OpenShieldTipsIfNeeded();

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

    virtual void OnPlayerEnterEvent() = 0;
    // After the last enemy's death has won the level.
    virtual void OnLevelWon() {}
    // Before the win check: false ignores the death (the timed level after its time is up).
    virtual bool CountsEnemyDeath() const { return true; }

    void OpenHud(const Framework::UserData& userData = {});
    void CloseHud();
    std::optional<int> _gameFormId;
    std::set<int>* _enemySet = nullptr;

private:
    void OnEnemyDieEvent(int enemyId);
    void OnPlayerDeathEvent();
    void Win();
    bool _clearedWhileDown = false;
};

} // namespace RunTime
