/*
 * Places a touch hint on one guard and, once it is reached, starts the timer that leads to the
 * second hint.
 */
#include "GameMain/Scripts/FsmState/GameMode/FirstClickState.h"

#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/FsmState/GameMode/PropsLeadState.h"
#include "GameMain/Scripts/FsmState/GameMode/SecondClickState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"

namespace RunTime {

void FirstClickState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    _fsm = &fsm;
    FlowForms::Open(UIFormId::GameForm, static_cast<GameState*>(this));
    // The cast is unchecked, so this state may run only under a TeachingMode.
    auto* mode = static_cast<TeachingMode*>(gameModeBase);
    auto novices = TeachingMode::NoviceEnemies();
    auto* door = GameData::transientData().Door.Get();
    std::vector<Engine::Vector3> positions;
    for (auto* n : novices)
        positions.push_back(n->transform()->position());
    int nearest = door ? PropsLeadState::Nearest(positions, door->transform()->position()) : -1;
    // Covers a missing door, which gives -1, and must return before the index is used on
    // positions.
    if (nearest < 0) return mode->FallBack("the first hint");
    TeachingMode::ShowTouchHint(
        positions[static_cast<std::size_t>(nearest)], WhileActive([this, mode] {
            // Wrapped again because the state can also be left during the 0.8 s pause, when _fsm
            // is already null.
            mode->StartTimer(NextDelay, WhileActive([this] { ChangeState<SecondClickState>(*_fsm); }));
        }));
}

void FirstClickState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
