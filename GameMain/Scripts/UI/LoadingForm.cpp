/*
 * Drives the loading bar from a coroutine that OnOpen starts, while an event handler sets
 * isLoading and keeps the callback the event carried. Loading() polls isLoading once a frame, so
 * the handler only stores values and the bar, the wait and the close all stay in the coroutine.
 * OnClose unsubscribes, drops the callback and stops the coroutine.
 */
#include "GameMain/Scripts/UI/LoadingForm.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"

namespace RunTime {

void LoadingForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    if (auto* t = FindChild(transform(), "ProgressBar"))
        _progressBar = t->gameObject()->GetComponent<Engine::Image>();
}

void LoadingForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    if (auto* events = GameEntry::Event())
        _subscription =
            events->Subscribe<GameSceneLoadFinishEventArgs>([this](void*, GameSceneLoadFinishEventArgs& e) {
                _callBack = e.CallBack;
                isLoading = true;
            });
    // Reset after subscribing but before the build runs: if the build raises the event before it
    // returns, the handler's isLoading must not be overwritten.
    isLoading = false;
    _progress = 0;
    SetFill();
    if (auto* build = userData.Get<std::function<void()>>(); build && *build) (*build)();
    StartCoroutine(Loading());
}

void LoadingForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    if (auto* events = GameEntry::Event(); events && _subscription)
        events->Unsubscribe(GameSceneLoadFinishEventArgs::EventId(), _subscription);
    _subscription = 0;
    _callBack = nullptr;
    StopAllCoroutines();
    GUIForm::OnClose(isShutdown, userData);
}

void LoadingForm::SetFill() {
    if (_progressBar) _progressBar->SetFillAmount(_progress / 100.0f);
}

Engine::Routine LoadingForm::Loading() {
    // Steps are counted in frames, not seconds: 0 to 66 at 0.6 takes about 110 frames.
    while (_progress < PauseProgress) {
        SetFill();
        _progress += ProgressStep;
        co_await Engine::NextFrame();
    }
    while (!isLoading)
        co_await Engine::NextFrame();
    co_await Engine::WaitForSecondsRealtime(1.0f);
    while (_progress < 100.0f) {
        SetFill();
        _progress += ProgressStep;
        co_await Engine::NextFrame();
    }
    // Taken out of the member first, so an OnClose that clears _callBack leaves the function being
    // run alone.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) callBack();
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
