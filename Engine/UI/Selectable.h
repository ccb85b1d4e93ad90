#pragma once
// Base of the UI controls (Button, Slider): interactable or not (also switched off by a canvas
// group above), and a state look that tints a target graphic for the normal, highlighted,
// pressed and disabled states.
#include "Engine/Core/Color.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal = Color::white();
        Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Interactable itself and under no canvas group that switches interaction off.
    bool IsInteractable() const;
    State currentState() const;

    Transition transition() const { return _transition; }
    void SetTransition(Transition t) { _transition = t; }
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& c) { _colors = c; }
    // The graphic tinted by the state; the first graphic on this object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    // Applies the state look; the UI pass calls it before drawing.
    virtual void RefreshVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;

    // Template fields: interactable, transition ("None", "ColorTint"), normalColor,
    // highlightedColor, pressedColor, disabledColor.
    void Deserialize(const nlohmann::json& fields) override;
    bool WantsUpdate() const override { return false; }

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    mutable WeakRef<Graphic> _targetGraphic;
};

} // namespace Engine
