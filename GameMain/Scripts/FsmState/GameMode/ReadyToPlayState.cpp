/*
 * Holds the built level until play may start, by one of two routes chosen on entry. With the menu,
 * the start event moves the machine on; without it, the end of the cover does.
 */
#include "GameMain/Scripts/FsmState/GameMode/ReadyToPlayState.h"

#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"

namespace RunTime {

void ReadyToPlayState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    _fsm = &fsm;
    auto& data = GameData::persistentData();
    // One step per entry at most: 0 becomes 1, 3 becomes 4, other values stay.
    if (data.ShowTurnTableLeadState == 0)
        data.ShowTurnTableLeadState = 1;
    else if (data.ShowTurnTableLeadState == 3)
        data.ShowTurnTableLeadState = 4;

    auto* events = GameEntry::Event();
    if (GameData::transientData().NeedEnterMenu) {
        // Subscribed before the menu opens, so its start cannot be missed.
        Listen<GameStartEventArgs>([this](GameStartEventArgs&) { GoToNextState(*_fsm); });
        FlowForms::Open(UIFormId::MenuForm, gameModeBase);
        FlowForms::LiftCover();
        return;
    }
    FlowForms::LiftCover(WhileActive([this, events] {
        // No menu raises the start event here. This route does not listen for it, so the machine
        // moves on only once.
        if (events) events->Fire(nullptr, GameStartEventArgs::Create());
        GoToNextState(*_fsm);
    }));
}

void ReadyToPlayState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
