/*
 * Plays a fade or a scale whenever the component is enabled, as a coroutine that sets the start
 * value, waits, and interpolates by elapsed time. Both routines share the delay and the duration
 * and differ in the value they drive. The settings come from Deserialize, and the start and target
 * values are copied when a routine begins, so changing them later does not affect a run under way.
 */
#include "GameMain/Scripts/UI/RunTime/UIAnimation.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIFields.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void UIAnimation::OnEnable() {
    if (!isEnable) return;
    // Enabling again during a run must end the old routine, or two of them would write the same
    // value each frame.
    StopAllCoroutines();
    StartCoroutine(uIAnimationType == UIAnimationType::Fade ? Fade() : Scale());
}

Engine::Routine UIAnimation::Fade() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    float start = uIFadeData.startValue, target = uIFadeData.targetValue;
    // The start value is applied before the delay, so the widget does not stand at its final look
    // while it waits.
    group->SetAlpha(start);
    co_await Engine::WaitForSecondsRealtime(delayTime);
    for (float t = 0; t < duration; t += Engine::Time::unscaledDeltaTime()) {
        // Fading from 0 to 1 over 0.5 seconds gives an alpha of 0.4 at t = 0.2.
        group->SetAlpha(start + (target - start) * Engine::Mathf::Clamp01(t / duration));
        co_await Engine::NextFrame();
    }
    // The loop stops short of the target, so it is set exactly here; with a duration of 0 the loop
    // is skipped and this is the only step after the delay.
    group->SetAlpha(target);
}

Engine::Routine UIAnimation::Scale() {
    Engine::Vector3 start = uIScaleData.startValue, target = uIScaleData.targetValue;
    transform()->SetLocalScale(start);
    co_await Engine::WaitForSecondsRealtime(delayTime);
    for (float t = 0; t < duration; t += Engine::Time::unscaledDeltaTime()) {
        float k = Engine::Mathf::Clamp01(t / duration);
        transform()->SetLocalScale(start + (target - start) * k);
        co_await Engine::NextFrame();
    }
    transform()->SetLocalScale(target);
}

void UIAnimation::Deserialize(const nlohmann::json& j) {
    constexpr const char* c = "UIAnimation";
    // The order must match the values of UIAnimationType, because the index found is cast straight
    // to the enum.
    static const char* const types[] = {"Fade", "Scale"};
    Engine::UIFields::Read(j, c, "isEnable", isEnable);
    int type = static_cast<int>(uIAnimationType);
    if (Engine::UIFields::ReadEnum(j, c, "uIAnimationType", types, type))
        uIAnimationType = static_cast<UIAnimationType>(type);
    Engine::UIFields::Read(j, c, "delayTime", delayTime);
    Engine::UIFields::Read(j, c, "duration", duration);
    if (auto it = j.find("uIFadeData"); it != j.end()) {
        Engine::UIFields::Read(*it, c, "startValue", uIFadeData.startValue);
        Engine::UIFields::Read(*it, c, "targetValue", uIFadeData.targetValue);
    }
    if (auto it = j.find("uIScaleData"); it != j.end()) {
        Engine::UIFields::Read(*it, c, "startValue", uIScaleData.startValue);
        Engine::UIFields::Read(*it, c, "targetValue", uIScaleData.targetValue);
    }
}

} // namespace RunTime
