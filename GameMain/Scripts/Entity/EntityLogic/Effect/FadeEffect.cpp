/*
 * Places the sprite and starts one coroutine that takes its alpha from 1 to 0 and then hides the
 * entity; without a FadeEffectData record nothing starts and the effect stays up.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/FadeEffect.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"

namespace RunTime {

void FadeEffect::OnShow(const Framework::UserData& userData) {
    Effect::OnShow(userData);
    auto* data = DataAs<FadeEffectData>();
    if (!data) return;
    transform()->SetPosition(data->ShowPos());
    float s = data->startValue();
    transform()->SetLocalScale({s, s, s});
    StartCoroutine(Play(data->TotalTime()));
}

Engine::Routine FadeEffect::Play(float totalTime) {
    Engine::SpriteRenderer* r = OwnRenderer();
    // A reused instance may still have alpha 0 from its last fade.
    if (r) r->SetColor(Engine::Color::white());
    co_await FrameSteps::Over(totalTime, [r, totalTime](float t) {
        if (r) r->SetColor({1, 1, 1, 1.0f - FrameSteps::Progress(t, totalTime)});
    });
    HideSelf();
}

} // namespace RunTime
