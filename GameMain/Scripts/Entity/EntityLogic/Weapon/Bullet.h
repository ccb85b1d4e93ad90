#pragma once
// An enemy's bullet: its own entity, flying straight along its facing at its speed. Touching the
// player or a building it hands itself to the touched object's IFeedBack (which reads Damage and
// ShowPos) and disappears; it passes through everything else. Shown within 4 units of the player
// it hits at once. A bullet that leaves the level (two cells beyond the grid) is hidden.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "Framework/Entity/EntityLogic.h"

namespace Engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace Engine

namespace RunTime {

class BulletData;

class Bullet : public Framework::EntityLogic {
public:
    float Damage() const;
    // Where the hit landed, or where the bullet was shown.
    Engine::Vector3 ShowPos;
    bool IsFlying() const { return _fire; }
    const BulletData* Data() const { return _data; }
    bool WantsUpdate() const override { return false; }

    void OnTriggerEnter2D(Engine::Collider2D* other) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // Hands the bullet to receiver's IFeedBack, if it has one, and hides it.
    void HitAndHide(Engine::GameObject* receiver);

    BulletData* _data = nullptr;
    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody2D;
    Engine::WeakRef<Engine::SpriteRenderer> _spriteRenderer;
    Engine::WeakRef<Engine::BoxCollider2D> _boxCollider2D;
    bool _fire = false;
};

} // namespace RunTime
