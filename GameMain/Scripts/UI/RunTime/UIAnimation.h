#pragma once
// An appear animation for a widget: each time its object becomes active it waits a delay of real
// time and then fades its canvas group or scales it from a start value to a target value over a
// duration of unscaled time. Becoming inactive stops it.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"

namespace RunTime {

enum class UIAnimationType { Fade = 0, Scale = 1 };

struct UIFadeData {
    float startValue = 0;
    float targetValue = 1;
};
struct UIScaleData {
    Engine::Vector3 startValue = Engine::Vector3::zero();
    Engine::Vector3 targetValue = Engine::Vector3::one();
};

class UIAnimation : public Engine::Behaviour {
public:
    bool isEnable = true;
    UIAnimationType uIAnimationType = UIAnimationType::Fade;
    float delayTime = 0;
    float duration = 0;
    UIFadeData uIFadeData;
    UIScaleData uIScaleData;

    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
    // Template fields: isEnable, uIAnimationType ("Fade", "Scale"), delayTime, duration,
    // uIFadeData and uIScaleData ({startValue, targetValue}).
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::Routine Fade();
    Engine::Routine Scale();
};

} // namespace RunTime
