#pragma once
// A clickable control: a click (press and release on it) with the left button or a finger calls
// the onClick listeners while the button is interactable.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace Engine
