#pragma once
// Fits its node's rectangle to the screen's safe area (Screen::safeArea): anchors at the safe
// area's corners as fractions of the screen, offsets zero. Put it on a full-screen panel that is
// stretched over the root canvas; the UI refits it whenever the screen or the safe area changes.
#include "Engine/Core/Rect.h"
#include "Engine/Scene/Behaviour.h"

namespace Engine {

class SafeArea : public Behaviour {
public:
    // Fits now when the screen or safe area differs from the last fit.
    void Refresh();
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    Rect _fitted{-1, -1, -1, -1};
    Vector2 _screen;
};

} // namespace Engine
