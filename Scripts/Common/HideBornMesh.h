#pragma once
// Scene marker: hides the marker mesh of a spawn point (its first child) when the scene starts,
// so the mesh shows only while a level is being laid out.
#include "Engine/Scene/Behaviour.h"

class HideBornMesh : public Engine::Behaviour {
public:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
