/*
 * Runs a banner as one coroutine: Show stores the callback and starts Play, which raises the
 * alpha, alternates the look through the subclass's ShowLook, hides the object and reports back.
 */
#include "GameMain/Scripts/UI/BannerText.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIFields.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void BannerText::Awake() {
    if (!GetComponent<Engine::CanvasGroup>()) gameObject()->AddComponent<Engine::CanvasGroup>();
}

void BannerText::Deserialize(const nlohmann::json& fields) {
    Engine::UIFields::Read(fields, "BannerText", "showTime", showTime);
    Engine::UIFields::Read(fields, "BannerText", "flashCount", flashCount);
}

void BannerText::Show(std::function<void()> callback) {
    gameObject()->SetActive(true);
    _callback = std::move(callback);
    // A repeated Show restarts the banner, and the earlier callback is replaced without running.
    StopAllCoroutines();
    StartCoroutine(Play());
}

Engine::Routine BannerText::Play() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    for (float t = 0; t < showTime; t += Engine::Time::unscaledDeltaTime()) {
        if (group) group->SetAlpha(Engine::Mathf::Clamp01(t / showTime));
        co_await Engine::NextFrame();
    }
    if (group) group->SetAlpha(1);
    // Counts down, so 20 starts on the white look, 1 ends on the other, and 20 steps last about 4
    // s.
    for (int c = flashCount; c >= 1; --c) {
        ShowLook(c % 2 == 0);
        co_await Engine::WaitForSecondsRealtime(FlashStep);
    }
    // Taken out first, so the callback may call Show again without losing the new one.
    auto callback = std::move(_callback);
    _callback = nullptr;
    gameObject()->SetActive(false);
    if (callback) callback();
}

} // namespace RunTime
