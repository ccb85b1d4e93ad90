/*
 * Plays a floating message in three timed phases: grow, rise and fade. Show resets the position,
 * scale and colour left by an earlier run and then starts Play, which advances once per frame.
 * When the fade ends, Play calls Hide, which deactivates the object and hands it to the text
 * effect component.
 */
#include "GameMain/UI/UIItems/TextEffect.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/TextEffectComponent.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void TextEffect::Awake() {
    auto* t = GetComponent<Engine::Text>();
    // A template that brings its own Text keeps its font settings; the size is set only on one
    // added here.
    if (!t) {
        t = gameObject()->AddComponent<Engine::Text>();
        t->SetFontSize(32);
    }
    _text = t;
}

void TextEffect::Deserialize(const nlohmann::json& fields) {
    Engine::UIFields::Read(fields, "TextEffect", "showTime", showTime);
    Engine::UIFields::Read(fields, "TextEffect", "duration", duration);
}

void TextEffect::Show(const std::string& content) {
    auto* rect = Engine::RectTransform::Of(gameObject());
    auto* parent = rect ? rect->parentRect() : nullptr;
    // Without a parent rectangle the travel is 0, so the message grows and fades in place.
    float h = parent ? parent->rect().height / 10.0f : 0.0f;
    if (rect) rect->SetAnchoredPosition(Engine::Vector2(0, -h));
    transform()->SetLocalScale(Engine::Vector3::zero());
    gameObject()->SetActive(true);
    if (!_text) Awake();
    _text->SetText(content);
    // Also restores the alpha, which a finished run leaves at 0.
    _text->SetColor(Engine::Color::white());
    // Ends a run still in progress, so two coroutines do not drive the same transform.
    StopAllCoroutines();
    StartCoroutine(Play(h));
}

void TextEffect::Hide() {
    gameObject()->SetActive(false);
    if (auto* c = GameEntry::TextEffectComponent()) c->HideText(this);
}

Engine::Routine TextEffect::Play(float h) {
    // A showTime of 0 skips the loop, so the division inside never sees zero.
    for (float t = 0; t < showTime; t += Engine::Time::unscaledDeltaTime()) {
        float s = Engine::Mathf::Clamp01(t / showTime);
        transform()->SetLocalScale(Engine::Vector3(s, s, s));
        co_await Engine::NextFrame();
    }
    // The loop ends without drawing a scale of exactly 1, so the final value is set here; the
    // later phases close the same way.
    transform()->SetLocalScale(Engine::Vector3::one());
    auto* rect = Engine::RectTransform::Of(gameObject());
    for (float t = 0; t < duration; t += Engine::Time::unscaledDeltaTime()) {
        // With h = 50 the message goes from -50 through 0 at half of duration to 50.
        if (rect) rect->SetAnchoredPosition(Engine::Vector2(0, Engine::Mathf::Lerp(-h, h, t / duration)));
        co_await Engine::NextFrame();
    }
    if (rect) rect->SetAnchoredPosition(Engine::Vector2(0, h));
    for (float t = 0; t < showTime; t += Engine::Time::unscaledDeltaTime()) {
        _text->SetAlpha(1 - Engine::Mathf::Clamp01(t / showTime));
        co_await Engine::NextFrame();
    }
    _text->SetAlpha(0);
    Hide();
}

} // namespace RunTime
