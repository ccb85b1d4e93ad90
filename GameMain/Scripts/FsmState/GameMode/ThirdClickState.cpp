/*
 * Shows the touch hint on the first novice enemy; the hint's callback wins the mode, and without
 * such an enemy the mode falls back.
 */
#include "GameMain/Scripts/FsmState/GameMode/ThirdClickState.h"

#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/FsmState/GameMode/PlayGameState.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"

namespace RunTime {

void ThirdClickState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    // The cast is unchecked, so the running mode must be a TeachingMode.
    auto* mode = static_cast<TeachingMode*>(gameModeBase);
    auto novices = TeachingMode::NoviceEnemies();
    if (novices.empty()) return mode->FallBack("the third hint");
    TeachingMode::ShowTouchHint(novices.front()->transform()->position(),
                                WhileActive([mode] { mode->GameSuccess({}); }));
    PlayGameState::OpenShieldTipsIfNeeded();
}

} // namespace RunTime
