/*
 * Pointer callbacks only record pressed and hovered flags. The state is worked out from these
 * flags and the interactable checks whenever it is asked for, and RefreshVisuals passes the
 * matching colour to the target graphic. Changing a flag, a colour or the transition therefore
 * shows only at the next refresh.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIFields.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectAt(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // The order of the tests is the priority: a control both pressed and hovered reports Pressed,
    // and a disabled one reports Disabled whatever its flags say.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::targetGraphic() const {
    // An empty reference is looked up again on each call, so a graphic added later is still found.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
    return _targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _targetGraphic = g;
}

void Selectable::RefreshVisuals() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (_transition == Transition::None) {
        // White replaces a tint left from before the transition was set to None.
        g->SetStateTint(Color::white());
        return;
    }
    switch (currentState()) {
    case State::Normal:
        g->SetStateTint(_colors.normal);
        break;
    case State::Highlighted:
        g->SetStateTint(_colors.highlighted);
        break;
    case State::Pressed:
        g->SetStateTint(_colors.pressed);
        break;
    case State::Disabled:
        g->SetStateTint(_colors.disabled);
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerButton::Left) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerButton::Left) _pressed = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
}

void Selectable::OnDisable() {
    // Cleared here so that a control disabled while held or hovered does not come back in that
    // state.
    _pressed = false;
    _hovered = false;
}

void Selectable::Deserialize(const nlohmann::json& f) {
    const char* c = "Selectable";
    UIFields::Read(f, c, "interactable", _interactable);
    // The order must match the Transition enum, since the index is cast to it.
    static const char* const kTransitions[] = {"None", "ColorTint"};
    int v;
    if (UIFields::ReadEnum(f, c, "transition", kTransitions, v)) _transition = static_cast<Transition>(v);
    UIFields::Read(f, c, "normalColor", _colors.normal);
    UIFields::Read(f, c, "highlightedColor", _colors.highlighted);
    UIFields::Read(f, c, "pressedColor", _colors.pressed);
    UIFields::Read(f, c, "disabledColor", _colors.disabled);
}

} // namespace Engine
