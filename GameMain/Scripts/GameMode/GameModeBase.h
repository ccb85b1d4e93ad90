#pragma once
// A game mode: what the game loop builds for one turn of play. It owns the level's state machine
// (named after the mode's class), whose chain loads the level, builds the play field and runs the
// kind of play the level calls for, and it holds the level's outcome: show the player, show it
// again after a revival, and the won and lost level.
//
// A level ends once: after a win a player death is ignored and after a loss a kill does not win,
// until a revival starts the play again. Timers started by the mode or its states belong to the
// mode and are stopped when it is cleared, so none fires into the next turn.
#include "Framework/Base/UserData.h"
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace QmTools::Timer {
class QmTimer;
}

namespace RunTime {

class GameModeBase {
public:
    virtual ~GameModeBase();

    template <class T> static std::unique_ptr<T> CreateMode(const Framework::UserData& userData = {}) {
        auto mode = std::make_unique<T>();
        static_cast<GameModeBase*>(mode.get())->InitFsm(userData);
        return mode;
    }

    virtual void InstantiatePlayer(const Framework::UserData& userData) = 0;
    virtual void RevivePlayer(const Framework::UserData& userData) = 0;
    virtual void GameSuccess(const Framework::UserData& userData) = 0;
    virtual void GameFailure(const Framework::UserData& userData) = 0;
    // Destroys the state machine (its current state is left) and stops the mode's timers.
    virtual void Clear();

    bool IsLevelOver() const { return _levelOver; }
    // A one-shot timer on real time that dies with the mode.
    void StartTimer(double seconds, std::function<void()> callBack);
    std::size_t RunningTimerCount() const;

    GameModeFsm* fsm = nullptr;

protected:
    virtual void InitFsm(const Framework::UserData& userData) = 0;

    // Creates and starts the machine over the states S..., each followed by the next one.
    template <class... S> void StartChain(const std::string& name) {
        std::vector<std::optional<std::type_index>> next{std::type_index(typeid(S))...};
        next.erase(next.begin());
        next.push_back(std::nullopt);
        GameModeFsm::StateList states;
        std::size_t i = 0;
        (states.push_back(GameState::Create<S>(next[i++])), ...);
        CreateFsm(name, std::move(states));
    }
    // Called by the named data step of a mode before the machine starts.
    virtual void BeforeStart() {}

    // False when the level has already ended; else marks it ended.
    bool EndLevel();
    void RestartLevel() { _levelOver = false; }

private:
    void CreateFsm(const std::string& name, GameModeFsm::StateList states);
    bool _levelOver = false;
    std::vector<std::shared_ptr<QmTools::Timer::QmTimer>> _timers;
};

} // namespace RunTime
