#pragma once
// Base of the framework's components. They live on the persistent "GameFramework" object and are
// updated by FrameworkEntry in the framework phase of the frame, in a fixed order, rather than by
// the scene's Update pass.
#include "Engine/Scene/Behaviour.h"

namespace Framework {

class FrameworkComponent : public Engine::Behaviour {
public:
    bool WantsUpdate() const override { return false; }
    // Once a frame, in the order FrameworkEntry gives; elapse is scaled game time, realElapse
    // unscaled.
    virtual void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {}
    // When the framework shuts down (quit, tear-down), in reverse update order.
    virtual void Shutdown() {}
};

} // namespace Framework
