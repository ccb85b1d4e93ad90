#pragma once
// Developer tool: turns a transform to a target angle about z over a few seconds when IsStart is
// ticked, to try out spherical interpolation of rotations. Nothing in the game uses it.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

class RotationTest : public Engine::Behaviour {
public:
    Engine::WeakRef<Engine::Transform> currentTran;
    Engine::WeakRef<Engine::Transform> targetTran;
    float currentAngle = 0;
    float targetAngle = 0;
    bool IsStart = false;
    float timer = 1;

    void Update() override;
    // Template fields: currentAngle, targetAngle, IsStart, timer.
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::Routine Rotate();
};
