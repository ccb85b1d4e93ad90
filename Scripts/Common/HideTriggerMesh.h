#pragma once
// Scene marker: switches off the renderer of a trigger area when the scene starts; the area keeps
// working, only its outline was there for laying the scene out.
#include "Engine/Scene/Behaviour.h"

class HideTriggerMesh : public Engine::Behaviour {
public:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
