/*
 * Starts the level and chains cover, player and first hint through callbacks, each step waiting
 * for the one before.
 */
#include "GameMain/Scripts/FsmState/GameMode/EnterTeachingState.h"

#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/FsmState/GameMode/FirstClickState.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"

namespace RunTime {

void EnterTeachingState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    _fsm = &fsm;
    // Registered before the level starts and the player is created, so the player's entry cannot
    // be missed. The handler uses _fsm, which is valid only until leave.
    Listen<PlayerEnterEventArgs>([this](PlayerEnterEventArgs&) {
        FlowForms::Open(UIFormId::GameForm);
        ChangeState<FirstClickState>(*_fsm);
    });
    if (auto* events = GameEntry::Event()) events->Fire(nullptr, GameStartEventArgs::Create());
    FlowForms::LiftCover(WhileActive([this] {
        if (gameModeBase) gameModeBase->InstantiatePlayer({});
    }));
}

void EnterTeachingState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
