/*
 * Keeps what the modes share: the state machine, the timers and the flag that lets a level end
 * once. A mode's StartChain hands its states to CreateFsm, which makes the machine, lets the mode
 * store data in it through BeforeStart and then enters LoadAssetsState. Callbacks queued through
 * StartTimer stay in _timers until they are pruned or the mode is cleared.
 */
#include "GameMain/Scripts/GameMode/GameModeBase.h"

#include "Engine/Core/Debug.h"
#include "Framework/Fsm/FsmComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "QmTools/RunTime/Timer/QmTimer.h"
#include <algorithm>

namespace RunTime {

GameModeBase::~GameModeBase() {
    for (auto& t : _timers)
        t->StopTimer();
}

void GameModeBase::Clear() {
    _alive.Expire();
    for (auto& t : _timers)
        t->StopTimer();
    _timers.clear();
    // The pointer is dropped even when no Fsm component is left, so a second Clear skips the
    // destruction.
    if (fsm)
        if (auto* fsms = GameEntry::Fsm()) fsms->DestroyFsm(fsm);
    fsm = nullptr;
}

void GameModeBase::StartTimer(double seconds, std::function<void()> callBack) {
    // Spent timers are dropped at each new start, so the list does not grow over a long level:
    // with two finished and one running, it holds two after this call.
    std::erase_if(_timers, [](const auto& t) { return t->IsStop || t->Count <= 0; });
    _timers.push_back(QmTools::Timer::QmTimerManager::CreateTimerTask(seconds, {std::move(callBack)}));
}

std::size_t GameModeBase::RunningTimerCount() const {
    return static_cast<std::size_t>(std::count_if(_timers.begin(), _timers.end(),
                                                  [](const auto& t) { return !t->IsStop && t->Count > 0; }));
}

void GameModeBase::ShowWin() {
    // Saved now: the payout on the success form takes seconds and waits for the player.
    auto& level = GameData::transientData();
    GameData::persistentData().RecordWin(GameData::persistentData().Level(), level.GemCount, level.KeyCount);
    FlowForms::ClearAllEnemy(WhileAlive([] { FlowForms::Open(UIFormId::SuccessForm); }));
}

// The first caller gets true and goes on with its win or loss; later ones get false until
// RestartLevel lifts the mark.
bool GameModeBase::EndLevel() {
    if (_levelOver) return false;
    _levelOver = true;
    return true;
}

void GameModeBase::CreateFsm(const std::string& name, GameModeFsm::StateList states) {
    auto* fsms = GameEntry::Fsm();
    fsm = fsms ? fsms->CreateFsm<GameModeBase>(name, this, std::move(states)) : nullptr;
    if (!fsm) {
        Engine::Debug::LogError("Game mode " + name + ": its state machine could not be made");
        return;
    }
    // fsm has to be set by now, as an override may write data into it, and that data must be in
    // place before the first state is entered.
    BeforeStart();
    fsm->Start<LoadAssetsState>();
}

} // namespace RunTime
