#pragma once
// Base of every in-level state of a game mode's state machine: it knows the mode that owns the
// machine while it is active, and the state that follows it in the mode's chain.
#include "Framework/Base/UserData.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Fsm/Fsm.h"
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace RunTime {

class GameModeBase;
using GameModeFsm = Framework::Fsm<GameModeBase>;

class GameState : public Framework::FsmState<GameModeBase> {
public:
    // Set while the state is active.
    GameModeBase* gameModeBase = nullptr;
    // None for the last state of a chain.
    std::optional<std::type_index> NextGameState;

    template <class T> static std::unique_ptr<T> Create(std::optional<std::type_index> nextGameState) {
        auto state = std::make_unique<T>();
        state->NextGameState = nextGameState;
        return state;
    }

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;
    // Moves the machine on to NextGameState (nothing for the last state).
    void GoToNextState(GameModeFsm& fsm);
    // Wraps a callback that may arrive after the state was left (an asset, a show, a form's or a
    // field object's callback): it then does nothing.
    template <class F> auto WhileActive(F f) {
        return [alive = std::weak_ptr<int>(_alive), f = std::move(f)](auto&&... args) mutable {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    // Hears game events of type E while the state is active; left states hear nothing.
    template <class E> void Listen(std::function<void(E&)> handler) {
        AddSubscription(E::EventId(), [h = std::move(handler)](void*, Framework::GameEventArgs& e) {
            h(static_cast<E&>(e));
        });
    }

private:
    void AddSubscription(int eventId, std::function<void(void*, Framework::GameEventArgs&)> handler);
    std::shared_ptr<int> _alive;
    std::vector<std::pair<int, int>> _subscriptions; // event id, handle
};

} // namespace RunTime
