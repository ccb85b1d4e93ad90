#pragma once
// Scene marker: makes an object pulse, easing its scale toward bigScale and smallScale in turn,
// switching every cycleTime seconds of game time.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"

class ScaleShake : public Engine::Behaviour {
public:
    float cycleTime = 1;
    float m_endTime = 0;
    bool isScalingUp = true;
    Engine::Vector3 smallScale{0.9f, 0.9f, 0.9f};
    Engine::Vector3 bigScale{1.1f, 1.1f, 1.1f};

    void Update() override;
    // Template fields: cycleTime, isScalingUp, smallScale and bigScale ([x, y, z]).
    void Deserialize(const nlohmann::json& fields) override;
};
