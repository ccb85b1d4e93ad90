/*
 * Connects the running play state to the in-level display and turns screen input into touch
 * events. OnInit finds the widgets once per instance, while OnOpen takes the state, counts the
 * enemies and subscribes to their deaths for each opening, and OnClose drops the state and the
 * subscription. Between the two, death events lower the counter and OnUpdate redraws the clock by
 * reading the state directly. That state is borrowed through a raw pointer, so it has to live
 * until the form closes.
 */
#include "GameMain/Scripts/UI/GameForm.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Text.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/FsmState/GameMode/LimitedTimeGameState.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/DialogParams.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include <cmath>
#include <string>

namespace RunTime {

void GameForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    if (auto* t = FindChild(transform(), "EnemyCount"))
        _enemyCountText = t->gameObject()->GetComponent<Engine::Text>();
    if (auto* t = FindChild(transform(), "Countdown"))
        _countdown = t->gameObject()->GetComponent<Engine::Text>();
    if (auto* t = FindChild(transform(), "ToFrontPageBtn"))
        toFrontPageBtn = t->gameObject()->GetComponent<CusButton>();
    if (toFrontPageBtn)
        toFrontPageBtn->onClick.AddListener([this](Framework::UserData) { Onclick_ToFrontPage(); });
}

void GameForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    if (auto* events = GameEntry::Event())
        _subscription = events->Subscribe<EnemyDeathEventArgs>([this](void*, EnemyDeathEventArgs&) {
            // The count may fall below zero, for instance when enemies added after opening die,
            // but the text then stays at its last value.
            if (!_enemyCount) return;
            _enemyCount = *_enemyCount - 1;
            if (*_enemyCount >= 0 && _enemyCountText) _enemyCountText->SetText(std::to_string(*_enemyCount));
        });
    // The play states hand over themselves; a timed level's state carries the clock.
    _limitedTimeGameState = nullptr;
    if (auto* state = userData.Get<GameState>())
        _limitedTimeGameState = dynamic_cast<LimitedTimeGameState*>(state);
    // Covers user data stored under the derived type, which the lookup for the base type may not
    // find.
    if (!_limitedTimeGameState) _limitedTimeGameState = userData.Get<LimitedTimeGameState>();
    _isLimitedTimeMode = _limitedTimeGameState != nullptr;
    _enemyCount = static_cast<int>(GameData::transientData().EnemySet.size());
    if (_enemyCountText) _enemyCountText->SetText(std::to_string(*_enemyCount));
    if (_countdown && _countdown->transform()->parent())
        _countdown->transform()->parent()->gameObject()->SetActive(_isLimitedTimeMode);
    if (toFrontPageBtn) toFrontPageBtn->gameObject()->SetActive(GameData::persistentData().Level() > 0);
    _mainCamera = Engine::Camera::main();
    // Far enough in the past that the first touch after opening passes the interval check, even at
    // time 0.
    _lastTouchTime = -1000.0f;
}

void GameForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    _limitedTimeGameState = nullptr;
    _isLimitedTimeMode = false;
    // The handler captures this, so it has to be removed before the form goes away; zeroing the
    // handle keeps a second close from unsubscribing again.
    if (auto* events = GameEntry::Event(); events && _subscription)
        events->Unsubscribe(EnemyDeathEventArgs::EventId(), _subscription);
    _subscription = 0;
    GUIForm::OnClose(isShutdown, userData);
}

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GUIForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_isLimitedTimeMode || !_limitedTimeGameState || !_countdown) return;
    // Halves go to the even number, as the clock has always shown them.
    int seconds = static_cast<int>(std::nearbyint(_limitedTimeGameState->elapsedTime));
    _countdown->SetText(std::to_string(seconds));
}

void GameForm::OnPointerDown(Engine::PointerEventData& e) {
    Touch(e.position);
}

void GameForm::OnDrag(Engine::PointerEventData& e) {
    Touch(e.position);
}

// Presses and drags share one time stamp. Touches at 1.00, 1.05 and 1.13 s give events for the
// first and the last, as 0.05 is under the 0.12 interval and 0.13 is not. The stamp is set before
// the camera check, so a touch without a camera still uses up its interval.
void GameForm::Touch(Engine::Vector2 screenPosition) {
    float now = Engine::Time::time();
    if (now - _lastTouchTime < TouchInterval) return;
    _lastTouchTime = now;
    if (!_mainCamera) return;
    if (auto* events = GameEntry::Event())
        events->Fire(this, GameTouchEventArgs::Create(screenPosition.x, screenPosition.y, 0));
}

void GameForm::Onclick_ToFrontPage() {
    auto* ui = GameEntry::UI();
    if (!ui) return;
    DialogParams p;
    p.Mode = 2;
    p.Title = "Prompt";
    p.Message = "Do you want to return to the main page?";
    p.PauseGame = true;
    p.ConfirmText = "Yes";
    p.CancelText = "No";
    // Captures nothing, so it stays valid even if this form closes while the dialog is open.
    p.OnClickConfirm = [](const Framework::UserData&) {
        if (auto* events = GameEntry::Event()) events->Fire(nullptr, GameResetEventArgs::Create());
    };
    UIExtension::OpenUIForm(*ui, UIFormId::DialogForm, p);
}

} // namespace RunTime
