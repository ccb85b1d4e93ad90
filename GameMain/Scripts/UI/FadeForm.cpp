/*
 * Drives the whole transition from one coroutine, Fading, started at each opening. The
 * scene-finished event does not resume it directly: the handler stores the event's callback and
 * sets _isFinish, which the coroutine polls every frame. OnClose drops the subscription and both
 * callbacks.
 */
#include "GameMain/Scripts/UI/FadeForm.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIFields.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void FadeForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    Engine::UIFields::Read(fields, "FadeForm", "fadeTime", fadeTime);
}

void FadeForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    auto* group = GetComponent<Engine::CanvasGroup>();
    _canvasGroup = group ? group : gameObject()->AddComponent<Engine::CanvasGroup>();
}

void FadeForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    // Subscribed before Fading starts, so an event fired from inside the load action is not
    // missed.
    if (auto* events = GameEntry::Event())
        _subscription =
            events->Subscribe<GameSceneLoadFinishEventArgs>([this](void*, GameSceneLoadFinishEventArgs& e) {
                _callBack = e.CallBack;
                _isFinish = true;
            });
    auto* build = userData.Get<std::function<void()>>();
    _loadCallBack = build ? *build : nullptr;
    // Cleared before the coroutine starts; a value left from the last opening would end the wait
    // at once.
    _isFinish = false;
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    StartCoroutine(Fading());
}

void FadeForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    if (auto* events = GameEntry::Event(); events && _subscription)
        events->Unsubscribe(GameSceneLoadFinishEventArgs::EventId(), _subscription);
    _subscription = 0;
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    _loadCallBack = nullptr;
    _callBack = nullptr;
    GUIForm::OnClose(isShutdown, userData);
}

Engine::Routine FadeForm::Fading() {
    Engine::Routine fadeIn = UIExtension::FadeToAlpha(_canvasGroup.Get(), 1.0f, fadeTime);
    co_await std::move(fadeIn);
    // Without a load action the form still waits for the event.
    if (auto load = std::move(_loadCallBack)) load();
    _loadCallBack = nullptr;
    while (!_isFinish)
        co_await Engine::NextFrame();
    Engine::Routine fadeOut = UIExtension::FadeToAlpha(_canvasGroup.Get(), 0.0f, fadeTime);
    co_await std::move(fadeOut);
    // Moved to a local, so the callback survives if running it closes the form and OnClose clears
    // the member.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) callBack();
    // The callback may have closed the form already.
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
