/*
 * Animates three separate markers, mostly in OnUpdate and from the engine clock rather than from a
 * stored phase. The ring copies its data by value, while the hint and the pointer keep records
 * that their OnHide releases. A showing without data leaves a marker idle, because its update
 * tests for the data or for the renderer first.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"
#include <cmath>

namespace RunTime {

namespace {
constexpr float PromptGrowTime = 0.2f;

void HideEntityOf(Framework::EntityLogic* self) {
    if (auto* entities = GameEntry::Entity()) entities->HideEntity(self);
}

void Scale(Engine::Transform* t, float s) {
    t->SetLocalScale({s, s, s});
}
} // namespace

void SelectedEffect::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    if (auto* r = _spriteRenderer.Get()) {
        isStart = false;
        r->SetEnabled(false);
    }
    const SelectedEffectData* data = userData.Get<SelectedEffectData>();
    if (!data) return;
    _data = *data;
    if (auto* entities = GameEntry::Entity()) entities->AttachEntity(Id(), _data->ParentID(), "Selected");
    // The local pose is reset after attaching, so the ring sits at its new parent's origin and
    // takes on the parent's rotation.
    transform()->SetLocalRotation(Engine::Quaternion::identity());
    transform()->SetLocalPosition({0, 0, 0});
}

void SelectedEffect::Show() {
    isStart = true;
    if (auto* r = _spriteRenderer.Get()) r->SetEnabled(true);
}

void SelectedEffect::Hide() {
    isStart = false;
    if (auto* r = _spriteRenderer.Get()) r->SetEnabled(false);
}

void SelectedEffect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isStart || !_data) return;
    // The scale swings between 0.90 and 1.00. ScaleSpeed acts in radians per second, so 6.28
    // pulses about once a second.
    Scale(transform(), 0.95f + 0.05f * std::sin(Engine::Time::time() * _data->ScaleSpeed()));
}

void SelectedEffect::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    _data.reset();
    _spriteRenderer.Reset();
    isStart = false;
}

// The order of the template's children matters: child 0 is the touch area and child 1 the finger.
// A missing child, or one without a sprite renderer, leaves its reference empty and is skipped
// later.
void HintEffect::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    hintEffectData = userData.Get<HintEffectData>();
    if (!hintEffectData) return;
    transform()->SetLocalPosition(hintEffectData->ShowPos());
    auto child = [this](int i) -> Engine::SpriteRenderer* {
        return i < transform()->childCount()
                   ? transform()->GetChild(i)->gameObject()->GetComponent<Engine::SpriteRenderer>()
                   : nullptr;
    };
    _touchArea = child(0);
    _finger = child(1);
    if (auto* r = _touchArea.Get()) r->SetEnabled(true);
    if (auto* r = _finger.Get()) {
        r->SetEnabled(true);
        // Read before the pulse changes it. OnHide writes it back, so a reused entity does not
        // take a pulsed size as its base.
        initScale = r->transform()->localScale().x;
    }
}

void HintEffect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (auto* r = _finger.Get())
        Scale(r->transform(), initScale + 0.1f * std::cos(10.0f * Engine::Time::time()));
}

void HintEffect::Hide() {
    if (auto* r = _touchArea.Get()) r->SetEnabled(false);
    if (auto* r = _finger.Get()) r->SetEnabled(false);
}

void HintEffect::ToNextState() {
    // Taken out before the call, since the callback may hide this entity and so release the
    // record.
    std::function<void()> callback = hintEffectData ? hintEffectData->CallBack() : nullptr;
    if (callback) callback();
    HideEntityOf(this);
}

void HintEffect::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    if (auto* r = _finger.Get()) Scale(r->transform(), initScale);
    _finger.Reset();
    _touchArea.Reset();
    if (hintEffectData) Framework::ReferencePool::Release(hintEffectData);
    hintEffectData = nullptr;
}

void Prompt::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    promptEffectData = userData.Get<PromptData>();
    if (!promptEffectData) return;
    _currentTime = promptEffectData->TotalTime();
    Scale(transform(), 0);
    transform()->SetLocalRotation(Engine::Quaternion::identity());
    _isStart = false;
    StopAllCoroutines();
    StartCoroutine(Grow());
}

// Sets _isStart at the very end, which keeps OnUpdate from pulsing the scale or counting down
// while the growth still writes it. A total time of 3 s therefore lasts about 3.2 s.
Engine::Routine Prompt::Grow() {
    Engine::Transform* t = transform();
    co_await FrameSteps::Over(PromptGrowTime, [t](float k) { Scale(t, k / PromptGrowTime); });
    _isStart = true;
}

void Prompt::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!promptEffectData) return;
    Engine::Transform* target = promptEffectData->Target();
    Engine::Transform* player = promptEffectData->Player();
    if (!target || !player) {
        HideEntityOf(this);
        return;
    }
    Engine::Vector3 d = target->position() - player->position();
    // A guard and a player at the same spot have no direction between them: d stays zero, the
    // pointer sits on the player and turns to 90 degrees.
    d = d.magnitude() < 0.00001f ? Engine::Vector3() : d.normalized();
    Engine::Vector3 at = player->position() + d * circleRadius;
    transform()->SetLocalPosition({at.x, at.y, 0});
    // The added 90 degrees lines the local negative y axis up with d: a guard straight below gives
    // -90 + 90 = 0, one to the right 0 + 90 = 90.
    transform()->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg + 90.0f});
    if (!_isStart) return;
    Scale(transform(), 1.0f + 0.06f * std::sin(10.0f * Engine::Time::time()));
    _currentTime -= Engine::Time::deltaTime();
    if (_currentTime <= 0) {
        StopAllCoroutines();
        HideEntityOf(this);
    }
}

void Prompt::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    StopAllCoroutines();
    if (promptEffectData) Framework::ReferencePool::Release(promptEffectData);
    promptEffectData = nullptr;
}

} // namespace RunTime
