/*
 * Runs a countdown on top of the shared play state. Entering reads the limit and leaves the clock
 * stopped, each player entry refills and starts it, and OnUpdate drains it.
 */
#include "GameMain/Scripts/FsmState/GameMode/LimitedTimeGameState.h"

#include "GameMain/Scripts/GameMode/FlowField.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/LimitedTimeMode.h"

namespace RunTime {

void LimitedTimeGameState::OnEnter(GameModeFsm& fsm) {
    PlayGameState::OnEnter(fsm);
    auto* mode = dynamic_cast<LimitedTimeMode*>(gameModeBase);
    // With any other mode the limit is 0, so the first update after the player's entry ends the
    // countdown.
    totalTime = elapsedTime = mode ? mode->totalTime : 0.0f;
    timerEnds = true;
    // The player walks in once the tip has gone.
    auto showPlayer = WhileActive([this] {
        if (gameModeBase) gameModeBase->InstantiatePlayer({});
    });
    // If no form opens, nothing would run the callback, so it is run here.
    if (!FlowForms::Open(UIFormId::LimitedTimeForm, std::function<void()>(showPlayer))) showPlayer();
    OpenShieldTipsIfNeeded();
}

void LimitedTimeGameState::OnPlayerEnterEvent() {
    timerEnds = false;
    elapsedTime = totalTime;
    OpenHud(static_cast<GameState*>(this));
}

void LimitedTimeGameState::OnUpdate(GameModeFsm&, float elapseSeconds, float) {
    if (timerEnds) return;
    elapsedTime -= elapseSeconds;
    if (elapsedTime > 0) return;
    // Set first, so kills during the call below no longer count.
    timerEnds = true;
    FlowField::PlayerCountdownEnds();
}

} // namespace RunTime
