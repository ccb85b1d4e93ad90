/*
 * Holds the record of the current showing from OnShow to OnHide, so a derived class reads it
 * through DataAs after calling the base OnShow and must not use it once hidden.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/Effect.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"

namespace RunTime {

void Effect::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    _record = userData.Get<EffectData>();
}

void Effect::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    // Coroutines of derived classes read the record through plain pointers, so they have to stop
    // before it goes back to the pool.
    StopAllCoroutines();
    if (_record) Framework::ReferencePool::Release(_record);
    _record = nullptr;
}

void Effect::HideSelf() {
    // A callback run just before may have hidden the effect already (a teardown).
    if (!Available()) return;
    if (auto* entities = GameEntry::Entity()) entities->HideEntity(this);
}

Engine::SpriteRenderer* Effect::OwnRenderer(bool addWhenMissing) {
    auto* r = GetComponent<Engine::SpriteRenderer>();
    if (!r && addWhenMissing) r = gameObject()->AddComponent<Engine::SpriteRenderer>();
    return r;
}

} // namespace RunTime
