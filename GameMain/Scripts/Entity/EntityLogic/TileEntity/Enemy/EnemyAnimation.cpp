/*
 * Dresses and animates a guard's body, which is an entity of its own attached to the guard.
 * Showing it finds the template's parts, requests the skin, attaches the body and hooks the
 * draw-gun event; the skin arrives through a callback, possibly much later, and is matched to
 * renderers by object name. Hiding undoes the hook and returns the record. The play and stop
 * methods only set animator parameters and leave the transitions to the controller.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyAnimation.h"

#include "Engine/Render/Animator.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"

namespace RunTime {

void EnemyAnimation::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    // Numbers this showing. If the body is hidden and shown again while a skin loads, the callback
    // holds 1 but finds 2, and the old guard's skin is not put on the new one.
    ++_showSerial;
    _animator = GetComponent<Engine::Animator>();
    _firePoint = transform()->Find("Body/Weapon/FirePoint");
    _popShellPoint = transform()->Find("Body/Weapon/PopShellPoint");
    _phizPoint = transform()->Find("Head/PhizPoint");
    _data = userData.Get<EnemyAnimationData>();
    if (!_data) return;
    if (auto* resource = GameEntry::Resource()) {
        // A weak reference, because the body may be destroyed before the load ends.
        Engine::WeakRef<EnemyAnimation> self(this);
        int serial = _showSerial;
        resource->LoadAsset<EnemySkinSO>(_data->SkinAssetPath(), 0,
                                         [self, serial](const std::string&, std::shared_ptr<EnemySkinSO> skin,
                                                        float, const Framework::UserData&) {
                                             // The reference is tested first, since the other
                                             // checks read through it. The serial rejects an
                                             // earlier showing, and Available() a body that is not
                                             // in use now.
                                             if (self && self->_showSerial == serial && self->Available() &&
                                                 skin)
                                                 self->ApplySkin(*skin);
                                         },
                                         {});
    }
    if (auto* entity = GameEntry::Entity()) entity->AttachEntity(this, _data->ParentId(), "Animator", this);
    // Local values count from the parent, so zero offset and no rotation put the body exactly on
    // its mount.
    transform()->SetLocalPosition(Engine::Vector3::zero());
    transform()->SetLocalRotation(Engine::Quaternion::identity());
    InstallDrawGunEvent();
}

void EnemyAnimation::OnHide(bool isShutdown, const Framework::UserData& userData) {
    if (_data) Framework::ReferencePool::Release(_data);
    _data = nullptr;
    // The listener captures this body, so it is removed while the animator that holds it is still
    // known; the reset below drops that reference.
    if (auto* animator = _animator.Get(); animator && _eventListener)
        animator->RemoveListener(_eventListener);
    _eventListener = 0;
    _animator.Reset();
    // Keeps the next showing from calling back into the previous owner.
    _drawGunCallBack = nullptr;
    Framework::EntityLogic::OnHide(isShutdown, userData);
}

void EnemyAnimation::InstallDrawGunEvent() {
    auto* animator = _animator.Get();
    if (!animator || !animator->controller()) return;
    // Controllers are shared between bodies: the event goes on the clip once, and each body
    // listens for it.
    Engine::AnimationClip* snap = nullptr;
    for (auto& clip : animator->controller()->clips)
        if (clip && clip->name == "SnapToAim") snap = clip.get();
    if (!snap) return;
    // One event on the clip is taken as the sign that an earlier body has added it. Its time is
    // the clip's length, so it fires when the gun is fully drawn.
    if (snap->events().size() != 1) snap->AddEvent({snap->length, "OnAnimationEvent"});
    // Zero means not listening; the test keeps one body from hearing the event twice.
    if (!_eventListener)
        _eventListener = animator->AddEventListener(
            "OnAnimationEvent", [this](const Engine::AnimationEvent&) { OnAnimationEvent(); });
}

void EnemyAnimation::OnAnimationEvent() {
    if (_drawGunCallBack) _drawGunCallBack();
}

void EnemyAnimation::ApplySkin(const EnemySkinSO& skin) {
    // A list that is too short gives null instead of reading past its end: with two body sprites,
    // Body2 is set to no sprite.
    auto pick = [](const std::vector<SpritePtr>& list, std::size_t i) {
        return i < list.size() ? list[i] : nullptr;
    };
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        const std::string& n = r->gameObject()->name();
        if (n == "Body0")
            r->SetSprite(pick(skin.Body, 0));
        else if (n == "Body1")
            r->SetSprite(pick(skin.Body, 1));
        else if (n == "Body2")
            r->SetSprite(pick(skin.Body, 2));
        else if (n == "Head")
            r->SetSprite(skin.Head);
        else if (n == "Weapon") {
            r->SetSprite(skin.Weapon);
            // The muzzle depends on the gun's width, so it is placed again whenever the weapon
            // sprite changes.
            PlaceMuzzle(skin.Weapon);
        } else if (n == "Left Foot" || n == "Right Foot")
            r->SetSprite(skin.Foot);
    }
}

void EnemyAnimation::PlaceMuzzle(const std::shared_ptr<Engine::Sprite>& weapon) {
    // Gun sprites are drawn with the grip at their centre (where the template holds the gun, in
    // the hand) and the muzzle at their right edge, so guns of any length fire from their muzzle.
    auto* firePoint = _firePoint.Get();
    if (!weapon || !firePoint) return;
    Engine::Vector3 p = firePoint->localPosition();
    // A gun 1.2 units wide puts the fire point at x = 0.6, half its width from the centre. Height
    // and depth stay as the template has them.
    firePoint->SetLocalPosition({weapon->worldSize().x * 0.5f, p.y, p.z});
}

// Movement and battle are separate parameters, so a guard can change pace without leaving its
// battle pose. A key that is not listed changes nothing.
void EnemyAnimation::PlayAnimation(const std::string& key) {
    auto* animator = _animator.Get();
    if (!animator) return;
    if (key == "Idle")
        animator->SetInteger("Move", 0);
    else if (key == "Move10")
        animator->SetInteger("Move", 10);
    else if (key == "Move50")
        animator->SetInteger("Move", 50);
    else if (key == "Move100")
        animator->SetInteger("Move", 100);
    else if (key == "Battle")
        animator->SetBool("Battle", true);
    else if (key == "NoBattle")
        animator->SetBool("Battle", false);
}

// Clears both parameters, whereas the "Idle" key stops the movement but keeps the battle pose.
void EnemyAnimation::StopAnimation() {
    auto* animator = _animator.Get();
    if (!animator) return;
    animator->SetInteger("Move", 0);
    animator->SetBool("Battle", false);
}

} // namespace RunTime
