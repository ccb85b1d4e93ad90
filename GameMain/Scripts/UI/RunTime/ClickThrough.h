#pragma once
// An overlay that passes a tap through to the game buttons beneath it: a press inside its own
// rectangle becomes a press, a release and a click on every CusButton under that point, so a
// lead overlay can point at a button and still let it be pressed.
#include "Engine/Scene/Behaviour.h"
#include "Engine/UI/EventSystem.h"

namespace RunTime {

class ClickThrough : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData& e) override;
    bool WantsUpdate() const override { return false; }
};

} // namespace RunTime
