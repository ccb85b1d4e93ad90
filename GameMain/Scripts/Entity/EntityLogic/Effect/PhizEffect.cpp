/*
 * Runs two timed scale animations as coroutines that OnShow starts and OnHide stops. The bubble
 * leaves its record to Effect, while the picture derives straight from EntityLogic and so takes,
 * keeps and releases its own. Both call StopAllCoroutines before they start Play, so two runs
 * cannot fight over one transform.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/PhizEffect.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"

namespace RunTime {

namespace {
void Scale(Engine::Transform* t, float s) {
    t->SetLocalScale({s, s, s});
}
} // namespace

void PhizEffect::OnShow(const Framework::UserData& userData) {
    Effect::OnShow(userData);
    auto* data = DataAs<EffectData>();
    if (!data) return;
    Scale(transform(), 0);
    transform()->SetLocalPosition(data->ShowPos());
    StopAllCoroutines();
    StartCoroutine(Play());
}

// The two transitions are added to the hold: a total time of 2 s keeps the bubble up for about
// 0.12 + 2 + 0.12 = 2.24 s.
Engine::Routine PhizEffect::Play() {
    auto* data = DataAs<EffectData>();
    Engine::Transform* t = transform();
    float d = _transitionTime;
    co_await FrameSteps::Over(d, [t, d](float k) { Scale(t, FrameSteps::Progress(k, d)); });
    Scale(t, 1);
    co_await Engine::WaitForSeconds(data->TotalTime());
    co_await FrameSteps::Over(d, [t, d](float k) { Scale(t, 1.0f - FrameSteps::Progress(k, d)); });
    Scale(t, 0);
    // Taken out first: the callback may hide this entity, which gives the record back.
    std::function<void()> callback = data->CallBack();
    if (callback) callback();
    HideSelf();
}

void ImageEffect::OnInit(const Framework::UserData& userData) {
    Framework::EntityLogic::OnInit(userData);
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    // OnShow and Play use the renderer without a null test, so a template that has none is given
    // one here.
    if (!_spriteRenderer) _spriteRenderer = gameObject()->AddComponent<Engine::SpriteRenderer>();
}

void ImageEffect::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    _data = userData.Get<ImageEffectData>();
    if (!_data) return;
    transform()->SetPosition(_data->ShowPos());
    _spriteRenderer->SetSprite(_data->Sprite);
    // A reused entity may have ended its last showing at alpha 0.
    _spriteRenderer->SetColor(Engine::Color::white());
    Scale(transform(), _data->StartSize());
    StopAllCoroutines();
    StartCoroutine(Play());
}

Engine::Routine ImageEffect::Play() {
    Engine::Transform* t = transform();
    Engine::SpriteRenderer* r = _spriteRenderer;
    float show = _data->ShowTime(), from = _data->StartSize(), to = _data->TargetSize();
    co_await FrameSteps::Over(
        show, [=](float k) { Scale(t, Engine::Mathf::Lerp(from, to, FrameSteps::Progress(k, show))); });
    co_await Engine::WaitForSeconds(_data->Duration());
    co_await FrameSteps::Over(show, [=](float k) {
        r->SetColor({1, 1, 1, 1.0f - FrameSteps::Progress(k, show)});
    });
    if (auto* entities = GameEntry::Entity()) entities->HideEntity(this);
}

void ImageEffect::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    // Play reads _data again after its first wait, so it must be stopped before the record is
    // released.
    StopAllCoroutines();
    if (_data) Framework::ReferencePool::Release(_data);
    _data = nullptr;
}

} // namespace RunTime
