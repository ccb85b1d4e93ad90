/*
 * Shows a button's state through its CanvasGroup's alpha: the pointer's enter and exit fade it,
 * while press and release set it at once. Only the left button counts, and m_OnClick fires on the
 * press, not on the release.
 */
#include "GameMain/Scripts/UI/RunTime/CommonButton.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "GameMain/Scripts/UI/UIExtension.h"

namespace RunTime {

void CommonButton::Awake() {
    // Adds a group when the object has none, since the pointer handlers do nothing without it.
    auto* group = GetComponent<Engine::CanvasGroup>();
    m_CanvasGroup = group ? group : gameObject()->AddComponent<Engine::CanvasGroup>();
}

// Restores full alpha, so a button hidden while hovered or pressed does not come back dimmed.
void CommonButton::OnDisable() {
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1.0f);
}

void CommonButton::OnPointerEnter(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerButton::Left || !m_CanvasGroup) return;
    // Ends the running fade, so two fades never pull the alpha different ways.
    StopAllCoroutines();
    StartCoroutine(UIExtension::FadeToAlpha(m_CanvasGroup.Get(), OnHoverAlpha, FadeTime));
    m_OnHover.Invoke();
}

void CommonButton::OnPointerExit(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerButton::Left || !m_CanvasGroup) return;
    StopAllCoroutines();
    StartCoroutine(UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 1.0f, FadeTime));
}

void CommonButton::OnPointerDown(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerButton::Left || !m_CanvasGroup) return;
    m_CanvasGroup->SetAlpha(OnClickAlpha);
    m_OnClick.Invoke();
}

void CommonButton::OnPointerUp(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerButton::Left || !m_CanvasGroup) return;
    m_CanvasGroup->SetAlpha(OnHoverAlpha);
}

} // namespace RunTime
