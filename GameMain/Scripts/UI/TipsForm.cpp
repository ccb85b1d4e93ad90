/*
 * Runs one tip from opening to closing as a single coroutine that drives the alpha of a canvas
 * group. OnOpen stores the callback and restarts Tip; OnClose drops the callback, so a tip closed
 * early does not run it.
 */
#include "GameMain/Scripts/UI/TipsForm.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIFields.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void TipsForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    Engine::UIFields::Read(fields, "TipsForm", "fadeTime", fadeTime);
    Engine::UIFields::Read(fields, "TipsForm", "waitTime", waitTime);
}

void TipsForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    auto* group = GetComponent<Engine::CanvasGroup>();
    // A template without a canvas group gets one here, since the fades have nothing else to act
    // on.
    _canvasGroup = group ? group : gameObject()->AddComponent<Engine::CanvasGroup>();
}

void TipsForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    auto* callBack = userData.Get<std::function<void()>>();
    _callBack = callBack ? *callBack : nullptr;
    StopAllCoroutines();
    SetAlpha(0);
    StartCoroutine(Tip());
}

void TipsForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    _callBack = nullptr;
    SetAlpha(0);
    GUIForm::OnClose(isShutdown, userData);
}

void TipsForm::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

Engine::Routine TipsForm::Tip() {
    // With a fadeTime of 0.3, the alpha is 0.5 at 0.15 seconds. A fadeTime of 0 skips the loop, so
    // nothing is divided by zero.
    for (float t = 0; t < fadeTime; t += Engine::Time::unscaledDeltaTime()) {
        SetAlpha(Engine::Mathf::Clamp01(t / fadeTime));
        co_await Engine::NextFrame();
    }
    SetAlpha(1);
    co_await Engine::WaitForSeconds(waitTime);
    for (float t = 0; t < fadeTime; t += Engine::Time::unscaledDeltaTime()) {
        SetAlpha(1 - Engine::Mathf::Clamp01(t / fadeTime));
        co_await Engine::NextFrame();
    }
    SetAlpha(0);
    // Moved to a local first, so the callback runs once and stays alive even if it closes this
    // form, which clears _callBack.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) callBack();
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
