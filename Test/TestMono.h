#pragma once
// An empty behaviour, a placeholder to put on scene objects while trying things out.
#include "Engine/Scene/Behaviour.h"

namespace Test {

class TestMono : public Engine::Behaviour {
public:
    bool WantsUpdate() const override { return false; }
};

} // namespace Test
