/*
 * Flies a pooled bullet from its record's origin until it hits something or leaves the level.
 * OnShow takes the record and sets _fire, OnUpdate drives the body, and both the trigger and the
 * close-range check in OnShow end in HitAndHide. Clearing _fire there limits a showing to one hit.
 * OnHide gives the record back to the pool.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/IFeedBack.h"
#include "GameMain/Scripts/Entity/LevelPlayer.h"

namespace RunTime {

float Bullet::Damage() const {
    return _data ? _data->Damage() : 0.0f;
}

void Bullet::OnInit(const Framework::UserData& userData) {
    Framework::EntityLogic::OnInit(userData);
    _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    _boxCollider2D = GetComponent<Engine::BoxCollider2D>();
}

void Bullet::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    _data = userData.Get<BulletData>();
    if (!_data) return;
    transform()->SetPosition(_data->OriginPoint());
    transform()->SetLocalRotation(_data->Dir());
    if (auto* r = _spriteRenderer.Get()) r->SetSprite(_data->Sprite());
    if (auto* c = _boxCollider2D.Get()) c->SetEnabled(true);
    // Set before the close-range check, because HitAndHide clears it again.
    _fire = true;
    ShowPos = transform()->position();
    // A player nearer than 4 units at the start is hit without any collider contact, and ShowPos
    // is then the starting point.
    if (auto* player = LevelPlayer::Logic(LevelPlayer::Get());
        player && Engine::Vector3::Distance(transform()->position(), player->transform()->position()) < 4.0f)
        HitAndHide(player->gameObject());
}

void Bullet::OnHide(bool isShutdown, const Framework::UserData& userData) {
    _fire = false;
    // The body is pooled with the bullet, so its speed must not carry over.
    if (auto* body = _rigidbody2D.Get()) body->SetVelocity(Engine::Vector2::zero());
    if (_data) Framework::ReferencePool::Release(_data);
    _data = nullptr;
    Framework::EntityLogic::OnHide(isShutdown, userData);
}

void Bullet::OnUpdate(float, float) {
    if (!_fire || !_data) return;
    // Velocity is written anew each frame from the facing, so a push from physics does not last.
    Engine::Vector3 facing = transform()->right();
    if (auto* body = _rigidbody2D.Get())
        body->SetVelocity(Engine::Vector2(facing.x, facing.y) * _data->Speed());
    // Past the level's edge there is nothing left to hit.
    const GameGrid& grid = TileEntityData::GridMap();
    Engine::Vector3 p = transform()->position();
    // Two cells of slack on each side: a grid 10 cells wide keeps bullets from -2 to 12 spacings
    // in x.
    const float margin = 2.0f * Constant::Setting::Spacing;
    if (p.x < -margin || p.y < -margin || p.x > grid.GetLength(0) * Constant::Setting::Spacing + margin ||
        p.y > grid.GetLength(1) * Constant::Setting::Spacing + margin) {
        if (auto* entity = GameEntry::Entity()) entity->HideEntity(this);
    }
}

void Bullet::OnTriggerEnter2D(Engine::Collider2D* other) {
    // Drops contacts that arrive after the hit, before the bullet is hidden.
    if (!_fire || !other) return;
    auto* box = _boxCollider2D.Get();
    if (!box || !box->IsTouchingLayers(Constant::Layer::PlayerLayerId | Constant::Layer::BuildingLayerId))
        return;
    Engine::Vector3 p = transform()->position();
    Engine::Vector2 closest = other->ClosestPoint({p.x, p.y});
    // Must be set before HitAndHide, since the receiver gets this bullet and can read the impact
    // point from it.
    ShowPos = {closest.x, closest.y, 0};
    HitAndHide(other->gameObject());
}

void Bullet::HitAndHide(Engine::GameObject* receiver) {
    // Cleared before the feedback runs, so a contact raised meanwhile cannot deal damage twice.
    _fire = false;
    if (auto* feedBack = IFeedBack::Of(receiver)) feedBack->FeedBack({FreeBackType::BulletType, this});
    // Asked after the feedback, which may already have changed the bullet's state. A receiver
    // without feedback still uses the bullet up.
    if (Available())
        if (auto* entity = GameEntry::Entity()) entity->HideEntity(this);
}

} // namespace RunTime
