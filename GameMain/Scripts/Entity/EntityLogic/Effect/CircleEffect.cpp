/*
 * Puts the first frame in place from the record and then runs one coroutine, which drives the
 * scale first and the sprite's alpha second. Play takes its times and sizes out of the record
 * before its first wait, and the base class stops the coroutine before it releases that record.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/CircleEffect.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"

namespace RunTime {

void CircleEffect::OnInit(const Framework::UserData& userData) {
    Effect::OnInit(userData);
    _spriteRenderer = OwnRenderer();
}

// A radius of 0.5 gives (0.5 - 0.3) / 0.2 = 1, 0.4 gives 0.5 and 0.3 gives 0, so the jump from 1
// to 0.5 when closing begins does not show.
void CircleEffect::SetRadius(float radius) {
    _radius = radius;
    // No circle material here: the closing radius (0.5 to 0.3) is drawn as the ring fading out.
    float alpha = radius >= 1.0f ? 1.0f : Engine::Mathf::Clamp01((radius - 0.3f) / 0.2f);
    if (auto* r = _spriteRenderer.Get()) r->SetColor({1, 1, 1, alpha});
}

void CircleEffect::OnShow(const Framework::UserData& userData) {
    Effect::OnShow(userData);
    auto* data = DataAs<CircleEffectData>();
    if (!data) return;
    transform()->SetPosition(data->ShowPos());
    float s = data->StartValue();
    transform()->SetLocalScale({s, s, s});
    // Brings back full alpha when this instance was faded out in an earlier showing.
    SetRadius(1);
    StartCoroutine(Play());
}

Engine::Routine CircleEffect::Play() {
    auto* data = DataAs<CircleEffectData>();
    float grow = data->TotalTime() - data->FadeTime();
    float from = data->StartValue(), to = data->TargetValue(), fade = data->FadeTime();
    Engine::Transform* t = transform();
    co_await FrameSteps::Over(grow, [=](float k) {
        float s = Engine::Mathf::Lerp(from, to, FrameSteps::Progress(k, grow));
        t->SetLocalScale({s, s, s});
    });
    co_await FrameSteps::Over(
        fade, [this, fade](float k) { SetRadius(0.5f - 0.2f * FrameSteps::Progress(k, fade)); });
    HideSelf();
}

} // namespace RunTime
