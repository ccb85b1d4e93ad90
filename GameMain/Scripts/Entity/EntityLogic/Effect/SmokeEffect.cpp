/*
 * Runs the single puff with a coroutine and OnUpdate together, joined by _drifting: Play handles
 * size and alpha and raises the flag once growth is over, and OnUpdate moves the puff while it is
 * set. The cloud uses a coroutine alone, over puffs gathered in OnInit and given new sizes and
 * places in OnShow. _puffs and _targets are read with the same index, so they must keep the same
 * length and order.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SmokeEffect.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"

namespace RunTime {

namespace {
constexpr float DriftSpeed = 2.0f;
constexpr float PuffSpread = 2.0f;
} // namespace

void SmokeEffect::OnShow(const Framework::UserData& userData) {
    Effect::OnShow(userData);
    // Cleared before the record test, because an earlier showing may have ended with the flag set.
    _drifting = false;
    auto* data = DataAs<SmokeEffectData>();
    if (!data) return;
    float s = data->StartSize();
    transform()->SetLocalScale({s, s, s});
    if (auto* r = OwnRenderer()) r->SetColor({1, 1, 1, data->StartAlpha()});
    transform()->SetLocalPosition(data->ShowPos());
    StartCoroutine(Play());
}

Engine::Routine SmokeEffect::Play() {
    auto* data = DataAs<SmokeEffectData>();
    // A total time of 3 s gives 1 s of growth and 2 s of fading, in which the puff drifts about 2
    // * 2 = 4 units.
    float grow = data->TotalTime() / 3.0f, fade = 2.0f * data->TotalTime() / 3.0f;
    float s0 = data->StartSize(), s1 = data->TargetSize(), a0 = data->StartAlpha(), a1 = data->TargetAlpha();
    Engine::Transform* t = transform();
    Engine::SpriteRenderer* r = OwnRenderer();
    co_await FrameSteps::Over(grow, [=](float k) {
        float s = Engine::Mathf::Lerp(s0, s1, FrameSteps::Progress(k, grow));
        t->SetLocalScale({s, s, s});
    });
    _drifting = true;
    co_await FrameSteps::Over(fade, [=](float k) {
        if (r) r->SetColor({1, 1, 1, Engine::Mathf::Lerp(a0, a1, FrameSteps::Progress(k, fade))});
    });
    HideSelf();
}

void SmokeEffect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Effect::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_drifting) return;
    transform()->SetPosition(transform()->position() +
                             transform()->right() * (DriftSpeed * Engine::Time::deltaTime()));
}

// Children without a sprite renderer are left out. Plain pointers are stored, so the children must
// live as long as this instance uses them.
void SmokeCloudEffect::OnInit(const Framework::UserData& userData) {
    Effect::OnInit(userData);
    _puffs.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* r = transform()->GetChild(i)->gameObject()->GetComponent<Engine::SpriteRenderer>())
            _puffs.push_back(r);
}

void SmokeCloudEffect::OnShow(const Framework::UserData& userData) {
    Effect::OnShow(userData);
    auto* data = DataAs<SmokeCloudEffectData>();
    if (!data) return;
    transform()->SetPosition(data->ShowPos());
    _targets.assign(_puffs.size(), 0.0f);
    for (std::size_t i = 0; i < _puffs.size(); ++i) {
        Engine::Transform* t = _puffs[i]->transform();
        t->SetLocalScale({0, 0, 0});
        // Undoes the alpha 0 that an earlier fade may have left.
        _puffs[i]->SetColor(Engine::Color::white());
        _targets[i] = Engine::Random::Range(data->MinValue(), data->MaxValue());
        // Puts the puff somewhere in a disc of radius 2 round the effect, in local units.
        Engine::Vector2 p = Engine::Random::insideUnitCircle() * PuffSpread;
        t->SetLocalPosition({p.x, p.y, 0});
    }
    StartCoroutine(Play(data->TotalTime()));
}

Engine::Routine SmokeCloudEffect::Play(float totalTime) {
    float h = totalTime / 2.0f;
    co_await FrameSteps::Over(h, [this, h](float k) {
        for (std::size_t i = 0; i < _puffs.size(); ++i) {
            float s = Engine::Mathf::Lerp(0, _targets[i], FrameSteps::Progress(k, h));
            _puffs[i]->transform()->SetLocalScale({s, s, s});
        }
    });
    co_await FrameSteps::Over(h, [this, h](float k) {
        for (auto* puff : _puffs)
            puff->SetColor({1, 1, 1, 1.0f - FrameSteps::Progress(k, h)});
    });
    HideSelf();
}

} // namespace RunTime
