/*
 * Gives each game state its mode, its event subscriptions and a life token from enter to leave, so
 * derived states must call both base methods.
 */
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace RunTime {

void GameState::OnEnter(GameModeFsm& fsm) {
    gameModeBase = fsm.Owner();
    _alive = std::make_shared<int>(0);
}

void GameState::OnLeave(GameModeFsm&, bool) {
    // Unsubscribing takes the same id and handle pair that AddSubscription stored.
    if (auto* events = GameEntry::Event())
        for (auto [id, handle] : _subscriptions)
            events->Unsubscribe(id, handle);
    _subscriptions.clear();
    gameModeBase = nullptr;
    _alive.reset();
}

void GameState::AddSubscription(int eventId, std::function<void(void*, Framework::GameEventArgs&)> handler) {
    if (auto* events = GameEntry::Event())
        _subscriptions.emplace_back(eventId, events->Subscribe(eventId, std::move(handler)));
}

void GameState::GoToNextState(GameModeFsm& fsm) {
    // Without a next state set, the machine stays where it is.
    if (NextGameState) ChangeState(fsm, *NextGameState);
}

} // namespace RunTime
