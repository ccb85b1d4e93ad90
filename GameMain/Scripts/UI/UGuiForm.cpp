/*
 * Prepares a form's canvas, canvas group and full-size rectangle once in OnInit, then drives its
 * alpha through coroutines as it opens, resumes and closes. Each of these stops the coroutines
 * already running, so two fades never compete for the same alpha. Sorting is kept relative to the
 * order the canvas had at the start, which OnDepthChanged needs to place the form again and again
 * without drift.
 */
#include "GameMain/Scripts/UI/UGuiForm.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIExtension.h"

namespace RunTime {

void UGuiForm::OnInit(const Framework::UserData& userData) {
    UIFormLogic::OnInit(userData);
    Engine::GameObject* go = gameObject();
    auto* canvas = go->GetComponent<Engine::Canvas>();
    if (!canvas) canvas = go->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    m_CachedCanvas = canvas;
    // Read before any depth is applied; OnDepthChanged adds it back each time as the form's own
    // offset.
    _originalDepth = canvas->sortingOrder();
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    m_CanvasGroup = group ? group : go->AddComponent<Engine::CanvasGroup>();
    auto* rect = Engine::RectTransform::Of(go);
    if (!rect) rect = go->AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no offset and no size difference make the form fill its
    // parent at any resolution.
    rect->SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect->SetAnchoredPosition(Engine::Vector2::zero());
    rect->SetSizeDelta(Engine::Vector2::zero());
    if (!go->GetComponent<Engine::GraphicRaycaster>()) go->AddComponent<Engine::GraphicRaycaster>();
    if (auto* loc = GameEntry::Localization())
        for (Engine::Text* text : go->GetComponentsInChildren<Engine::Text>(true))
            if (!text->text().empty()) text->SetText(loc->GetString(text->text()));
}

void UGuiForm::OnOpen(const Framework::UserData& userData) {
    UIFormLogic::OnOpen(userData);
    if (!m_CanvasGroup) return;
    m_CanvasGroup->SetAlpha(0);
    StopAllCoroutines();
    StartCoroutine(UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 1, FadeTime));
}

// Starts from transparent again. Stopping the coroutines also cancels a closing fade still under
// way, so a form resumed during it stays open.
void UGuiForm::OnResume() {
    UIFormLogic::OnResume();
    if (!m_CanvasGroup) return;
    m_CanvasGroup->SetAlpha(0);
    StopAllCoroutines();
    StartCoroutine(UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 1, FadeTime));
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    if (!m_CachedCanvas) return;
    // Subtracting the current order makes this a difference that all nested canvases can share,
    // keeping their offsets. With original order 5, group 1 and depth 2, the first delta is 10200
    // and the form lands on 10205; moving to depth 3 then gives a delta of 100 and 10305.
    int delta =
        uiGroupDepth * 10000 + depthInUIGroup * DepthFactor - m_CachedCanvas->sortingOrder() + _originalDepth;
    m_CachedCanvasContainer.clear();
    for (Engine::Canvas* c : gameObject()->GetComponentsInChildren<Engine::Canvas>(true)) {
        m_CachedCanvasContainer.emplace_back(c);
        c->SetSortingOrder(c->sortingOrder() + delta);
    }
}

void UGuiForm::Close(bool ignoreFade) {
    StopAllCoroutines();
    if (ignoreFade || !m_CanvasGroup) {
        if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
        return;
    }
    StartCoroutine(CloseCo(FadeTime));
}

Engine::Routine UGuiForm::CloseCo(float duration) {
    Engine::Routine fade = UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 0, duration);
    co_await std::move(fade);
    // Tested after the fade, since the form may have been closed by other means in the meantime.
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

void UGuiForm::PlayUISound(int uiSoundId) {
    SoundExtension::PlayUISound(uiSoundId, 0.1f);
}

void UGuiForm::SetMainFont(const std::string& font) {
    if (!font.empty()) s_MainFont = font;
}

} // namespace RunTime
