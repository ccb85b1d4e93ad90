#pragma once
// A hover-and-press button that shows its state through its canvas group's alpha: dimmed while
// hovered, dimmer while pressed, full when left. Left button (or a finger) only.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {
class CanvasGroup;
}

namespace RunTime {

class CommonButton : public Engine::Behaviour,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler {
public:
    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    Engine::UIEvent<> m_OnHover;
    Engine::UIEvent<> m_OnClick;

    void Awake() override;
    void OnDisable() override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    bool WantsUpdate() const override { return false; }

private:
    Engine::WeakRef<Engine::CanvasGroup> m_CanvasGroup;
};

} // namespace RunTime
