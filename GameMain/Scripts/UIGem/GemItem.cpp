/*
 * Flies an icon through three timed phases, grow, curved move and shrink, all run by one
 * coroutine. Init stores the points and the callback before it starts Fly, which reads them as it
 * goes, and it stops any earlier flight first. On landing, Fly runs the callback and then hands
 * the icon to GemComponent, or resets it itself when there is none.
 */
#include "GameMain/Scripts/UIGem/GemItem.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/GemComponent.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void GemItem::Deserialize(const nlohmann::json& fields) {
    Engine::UIFields::Read(fields, "GemItem", "moveTimer", moveTimer);
    Engine::UIFields::Read(fields, "GemItem", "scaleTimer", scaleTimer);
}

Engine::Vector3 GemItem::RandomPointBetween(const Engine::Vector3& a, const Engine::Vector3& b) {
    // One factor serves all three axes, so the point lies on the segment, not just in the box
    // around it.
    return a + (b - a) * Engine::Random::Range(0.0f, 1.0f);
}

Engine::Vector3 GemItem::BesaierMove(const Engine::Vector3& start, const Engine::Vector3& control,
                                     const Engine::Vector3& target, float t) {
    // The weights sum to 1: t = 0 gives start, t = 1 gives target, and t = 0.5 weighs the points
    // 0.25, 0.5 and 0.25.
    float u = 1 - t;
    return start * (u * u) + control * (2 * u * t) + target * (t * t);
}

void GemItem::Init(const Engine::Vector3& start, const Engine::Vector3& target,
                   std::function<void()> callBack) {
    transform()->SetLocalScale(Engine::Vector3::zero());
    // The jitter grows with the distance: points 200 apart shift the start by up to 10 either way
    // in x and y.
    float j = Engine::Vector3::Distance(start, target) * 0.05f;
    _startPos = start + Engine::Vector3(Engine::Random::Range(-j, j), Engine::Random::Range(-j, j), 0);
    transform()->SetPosition(_startPos);
    _targetPos = target;
    // The control point lies on the other diagonal of the box between start and target: for (0, 0)
    // and (100, 50), between (0, 50) and (100, 0).
    _controlPos =
        RandomPointBetween(Engine::Vector3(start.x, target.y, 0), Engine::Vector3(target.x, start.y, 0));
    gameObject()->SetActive(true);
    _callBack = std::move(callBack);
    StopAllCoroutines();
    StartCoroutine(Fly());
}

void GemItem::ResetItem() {
    StopAllCoroutines();
    gameObject()->SetActive(false);
    transform()->SetLocalScale(Engine::Vector3::zero());
    _callBack = nullptr;
}

Engine::Routine GemItem::Fly() {
    Engine::Transform* t = transform();
    t->SetLocalEulerAngles(Engine::Vector3(0, 0, static_cast<float>(Engine::Random::Range(0, 360))));
    float spin = Engine::Random::Range(-360.0f, 360.0f);
    for (float c = 0; c < scaleTimer; c += Engine::Time::unscaledDeltaTime()) {
        float s = Engine::Mathf::Clamp01(c / scaleTimer);
        t->SetLocalScale(Engine::Vector3(s, s, s));
        co_await Engine::NextFrame();
    }
    t->SetLocalScale(Engine::Vector3::one());
    for (float c = 0; c < moveTimer; c += Engine::Time::unscaledDeltaTime()) {
        t->SetPosition(
            BesaierMove(_startPos, _controlPos, _targetPos, Engine::Mathf::Clamp01(c / moveTimer)));
        t->Rotate(Engine::Vector3(0, 0, spin * Engine::Time::unscaledDeltaTime()));
        co_await Engine::NextFrame();
    }
    t->SetPosition(_targetPos);
    // Shrinking takes half the growing time; the defaults add up as 0.2 + 0.8 + 0.1.
    float half = scaleTimer / 2;
    for (float c = 0; c < half; c += Engine::Time::unscaledDeltaTime()) {
        float s = 1 - Engine::Mathf::Clamp01(c / half);
        t->SetLocalScale(Engine::Vector3(s, s, s));
        co_await Engine::NextFrame();
    }
    t->SetLocalScale(Engine::Vector3::zero());
    // Moved to a local first, so that Init or ResetItem called from inside the callback cannot
    // destroy the function while it runs.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) callBack();
    if (auto* gems = GameEntry::GemComponent())
        gems->HideGemItem(this);
    else
        ResetItem();
}

} // namespace RunTime
