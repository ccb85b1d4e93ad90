#pragma once
// Developer tool: allocates a million small objects once and frees them, to watch what a burst
// of allocations costs on a device. GcTestClass is the empty object it makes.
#include "Engine/Scene/Behaviour.h"

namespace Test {

class GcTestClass {};

class GCTest : public Engine::Behaviour {
public:
    static constexpr int kObjectCount = 1000000;
    void Start() override;
    bool WantsUpdate() const override { return false; }
    // Objects made by the last run (for tests).
    int MadeCount() const { return _made; }

private:
    int _made = 0;
};

} // namespace Test
