/*
 * Each time the body is shown, it takes its data from the user data, attaches to the player named
 * by ParentId, then puts on the skin, pose and a white tint. The sprite renderers gathered once in
 * OnInit are shared by ApplySkin and ChangeColor. Data is held only between OnShow and OnHide, so
 * the skin's figures read as 0 outside that span.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Player/PlayerAnimator.h"

#include "Engine/Core/Color.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include <any>

namespace RunTime {

float PlayerAnimator::MaxHP() const {
    return data && data->PlayerSkin() ? data->PlayerSkin()->MaxHP : 0.0f;
}

float PlayerAnimator::MoveSpeed() const {
    return data && data->PlayerSkin() ? data->PlayerSkin()->MoveSpeed : 0.0f;
}

void PlayerAnimator::OnInit(const Framework::UserData& userData) {
    _animator = GetComponent<Engine::Animator>();
    // True includes inactive children, so parts that are switched off are dressed and tinted too.
    _allRenderer = gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
}

void PlayerAnimator::OnShow(const Framework::UserData& userData) {
    data.reset();
    // The pointer form of any_cast yields null for another type instead of throwing; data then
    // stays empty and the method returns before attaching.
    if (auto* held = std::any_cast<std::shared_ptr<PlayerAnimatorData>>(&userData.Any())) data = *held;
    auto* entities = GameEntry::Entity();
    if (!data || !entities) return;
    // The player may have been hidden (and its object reused) while the skin loaded.
    auto* player = entities->GetEntity<Player>(data->ParentId());
    if (!player || !player->Available() ||
        !entities->AttachEntity(this, data->ParentId(), std::string(), this)) {
        entities->HideEntity(this);
        return;
    }
    // Must run before the position is set below: ApplySkin zeroes the local position and would
    // wipe out the 0.243 offset.
    ApplySkin();
    transform()->SetLocalRotation(Engine::Quaternion::identity());
    transform()->SetLocalPosition(Engine::Vector3(0, 0.243f, 0));
    // Clears any tint left on the renderers by an earlier showing.
    ChangeColor(0);
}

void PlayerAnimator::OnHide(bool isShutdown, const Framework::UserData& userData) {
    data.reset();
}

void PlayerAnimator::ApplySkin() {
    transform()->SetLocalPosition(Engine::Vector3::zero());
    const PlayerSkinSO* skin = data ? data->PlayerSkin().get() : nullptr;
    if (!skin) return;
    // An index past the end gives a null sprite: with two Body entries, "Body2" is blanked.
    auto body = [&](std::size_t i) { return i < skin->Body.size() ? skin->Body[i] : nullptr; };
    for (Engine::SpriteRenderer* r : _allRenderer) {
        const std::string& n = r->gameObject()->name();
        if (n == "Head")
            r->SetSprite(skin->Head);
        else if (n == "Body0")
            r->SetSprite(body(0));
        else if (n == "Body1")
            r->SetSprite(body(1));
        else if (n == "Body2")
            r->SetSprite(body(2));
        else if (n == "Left Foot" || n == "Right Foot")
            r->SetSprite(skin->Foot);
    }
}

void PlayerAnimator::PlayAnim(AnimType type) {
    if (!_animator || !_animator->controller()) return;
    switch (type) {
    // Value persists until changed, while Attack is a one-shot trigger that leaves Value as it
    // was.
    case AnimType::Idle:
        _animator->SetInteger("Value", 0);
        break;
    case AnimType::Run:
        _animator->SetInteger("Value", 1);
        break;
    case AnimType::Attack:
        _animator->SetTrigger("Attack");
        break;
    case AnimType::Shake:
        break;
    }
}

// Lowers green and blue together: 0.25 gives (1, 0.75, 0.75), and 1.5 clamps to pure red.
void PlayerAnimator::ChangeColor(float progress) {
    const float p = Engine::Mathf::Clamp01(progress);
    for (Engine::SpriteRenderer* r : _allRenderer)
        r->SetColor(Engine::Color(1, 1 - p, 1 - p, 1));
}

} // namespace RunTime
