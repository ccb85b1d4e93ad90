/*
 * Plays the second teaching hint as a chain of callbacks: the camera moves, the enemy walks to its
 * target, the touch hint shows, and a timer leads to ThirdClickState. Each link is wrapped in
 * WhileActive, so leaving the state at any point stops the rest before it can use the cleared
 * _fsm.
 */
#include "GameMain/Scripts/FsmState/GameMode/SecondClickState.h"

#include "Engine/Scene/Transform.h"
#include "Engine/Scene/WeakRef.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/FsmState/GameMode/ThirdClickState.h"
#include "GameMain/Scripts/GameMode/FlowField.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"

namespace RunTime {

void SecondClickState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    _fsm = &fsm;
    // The cast is unchecked, so this state belongs only in a TeachingMode machine.
    auto* mode = static_cast<TeachingMode*>(gameModeBase);
    auto novices = TeachingMode::NoviceEnemies();
    if (novices.empty()) return mode->FallBack("the second hint");
    // Held weakly, since the enemy may be destroyed while the camera is still moving.
    Engine::WeakRef<Framework::EntityLogic> enemy = novices.front();
    Engine::Vector3 p = FlowField::CameraFollowTargetPosition();
    Engine::Vector3 e = novices.front()->transform()->position();
    // The offset is part of the sum that is divided: x values of 2, 1 and 6 give 3.
    FlowField::CameraMoveToPos((p + CameraOffset + e) / 3.0f, WhileActive([this, mode, enemy] {
                                   FlowField::NoviceMoveToTargetPos(
                                       enemy.Get(), EnemyTarget, WhileActive([this, mode] {
                                           TeachingMode::ShowTouchHint(
                                               HintPos, WhileActive([this, mode] {
                                                   mode->StartTimer(NextDelay, WhileActive([this] {
                                                                        ChangeState<ThirdClickState>(*_fsm);
                                                                    }));
                                               }));
                                       }));
                               }));
}

void SecondClickState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
