/*
 * Spins and pulses the key each frame, then runs one step of the chase in CheckPlayerIsAccess. The
 * player listener fills and clears _followTarget, and without a target the step ends at once. With
 * one, a clear line of sight sets _isFollow, which moves the key, and touching the player layer
 * collects it. OnShow and OnHide bracket this by starting and stopping the listener.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GoldenKey.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"
#include "GameMain/Scripts/Entity/LevelPlayer.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <cmath>

namespace RunTime {

namespace {
constexpr float SeeDistance = 12;
constexpr float KeySoundInterval = 0.1f;

// Whether the first collider on the line from one point to the other, on the player and building
// layers, is the player's.
bool SeesPlayer(const Engine::Vector3& from, const Engine::Vector3& to) {
    // The two layer values are or-ed into one mask, so a building hit first fails the tag test and
    // hides the player.
    auto hit = Engine::Physics2D::Linecast({from.x, from.y}, {to.x, to.y},
                                           Constant::Layer::PlayerLayerId | Constant::Layer::BuildingLayerId);
    return hit && hit.collider->CompareTag("Player");
}
} // namespace

void GoldenKey::OnShow(const Framework::UserData& userData) {
    TileEntityLogin::OnShow(userData);
    if (!_data) return;
    _events.Listen([this] { _followTarget = LevelPlayer::Get(); },
                   [this] {
                       _followTarget.Reset();
                       _isFollow = false;
                   });
    _collider2D = GetComponent<Engine::Collider2D>();
    // A pooled key may return in mid-pulse, so scale, follow flag and target all start afresh.
    transform()->SetLocalScale({3, 3, 0});
    _originScale = 3;
    _isFollow = false;
    _followTarget.Reset();
}

void GoldenKey::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TileEntityLogin::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_data) return;
    Engine::Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({0, 0, e.z + _rotationSpeed * Engine::Time::deltaTime()});
    // The scale swings between 2.9 and 3.1, one pulse taking 2π / 4, about 1.6 seconds.
    float c = _originScale + 0.1f * std::sin(Engine::Time::time() * _scaleSpeed);
    transform()->SetLocalScale({c, c, 0});
    CheckPlayerIsAccess();
}

void GoldenKey::CheckPlayerIsAccess() {
    Player* target = _followTarget.Get();
    if (!target) return;
    Engine::Vector3 at = transform()->position();
    Engine::Vector3 to = target->transform()->position();
    // Once set, _isFollow skips the distance and sight tests, so a building that later comes
    // between does not stop the chase.
    if (!_isFollow && Engine::Vector3::Distance(at, to) < SeeDistance && SeesPlayer(at, to)) _isFollow = true;
    if (_isFollow) {
        // MoveTowards does not overshoot: at 30 units a second, a frame of 0.02 seconds moves the
        // key at most 0.6 units.
        Engine::Vector2 next =
            Engine::Vector2::MoveTowards({at.x, at.y}, {to.x, to.y}, _moveSpeed * Engine::Time::deltaTime());
        transform()->SetPosition({next.x, next.y, 0});
    }
    auto* collider = _collider2D.Get();
    // Collection needs a target and contact, but not _isFollow.
    if (!collider || !collider->IsTouchingLayers(Constant::Layer::PlayerLayerId)) return;
    auto* entities = GameEntry::Entity();
    if (!entities) return;
    EntityExtension::ShowEffect(*entities, Effects::Key, transform()->position());
    SoundExtension::PlaySound(_keySoundId, KeySoundInterval);
    LevelPlayer::Interact(LevelPlayer::Get(), "GoldenKey");
    // Hiding comes last because the steps above still use the key's position and sound id.
    entities->HideEntity(this);
}

void GoldenKey::OnHide(bool isShutdown, const Framework::UserData& userData) {
    // The callbacks capture this key, so they are stopped before the base hides it.
    _events.Stop();
    _followTarget.Reset();
    TileEntityLogin::OnHide(isShutdown, userData);
}

} // namespace RunTime
