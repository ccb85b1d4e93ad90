/*
 * Drives a pickup through three stages: burst, rest and follow. A concrete class's OnShow sets up
 * its player events and hands its record to StartBurst; from then on OnUpdate does the moving and
 * asks the class whom to follow, whether it may and how to be collected. The two flags _moveFinish
 * and _isFollow hold the stage, and the player events can change the second from outside the
 * update. Collection hides the entity, and OnHide gives the record back to the pool.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Props/Gem.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/LevelPlayer.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <cmath>

namespace RunTime {

namespace {
constexpr float PickupSoundInterval = 0.06f;
// Degrees per second, since it is multiplied by the frame time.
constexpr float RestSpin = 30;
constexpr float FollowSpeedFactor = 2;
} // namespace

void FlyingProp::OnInit(const Framework::UserData& userData) {
    Props::OnInit(userData);
    _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
    _collider2D = GetComponent<Engine::Collider2D>();
}

// Takes over the record, which OnHide later releases, and clears the stage flags that an earlier
// showing may have left set. The angle is a whole number of degrees turned into a unit vector: 90
// gives about (0, 1), straight up.
void FlyingProp::StartBurst(FlyingPropsData* data) {
    _flying = data;
    _moveFinish = false;
    _isFollow = false;
    _moveTime = data->FlightDuration();
    transform()->SetPosition(data->StartPos());
    float a = static_cast<float>(Engine::Random::Range(0, 360)) * Engine::Mathf::Deg2Rad;
    _dir = Engine::Vector3(std::cos(a), std::sin(a), 0);
}

void FlyingProp::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Props::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* body = _rigidbody2D.Get();
    auto* collider = _collider2D.Get();
    // Until StartBurst has run there is no record, and everything below reads the flight speed
    // from it.
    if (!_flying || !body || !collider) return;
    float dt = Engine::Time::deltaTime();
    if (_moveTime > 0 && !_moveFinish) {
        // Set again each frame of the burst, so a collision cannot slow or turn the prop for
        // longer than a frame.
        body->SetVelocity(Engine::Vector2(_dir.x, _dir.y) * _flying->FlightSpeed());
        _moveTime -= dt;
        if (_moveTime <= 0 ||
            (StopsAtBuildings() && collider->IsTouchingLayers(Constant::Layer::BuildingLayerId))) {
            // Stops the body once, at the end of the burst. The resting stage sets no velocity, so
            // without this the prop would drift on.
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            _moveFinish = true;
        }
    }
    // Asked for each frame rather than stored, because the player can change or be gone between
    // frames.
    Player* target = Target();
    if (_moveFinish) {
        Engine::Vector3 e = transform()->localEulerAngles();
        transform()->SetLocalEulerAngles({0, 0, e.z + RestSpin * dt});
        // The scale swings between 0.9 and 1.1, once in about 3.14 seconds, as the sine's argument
        // grows by 2 a second.
        float p = 1.0f + 0.1f * std::sin(2.0f * Engine::Time::time());
        transform()->SetLocalScale({p, p, 0});
        if (target && !_isFollow && InReach(target)) {
            Engine::Vector3 from = transform()->position(), to = target->transform()->position();
            // The line stops at the first collider on either layer. A building in between is
            // therefore what gets hit, its tag fails the test, and the prop keeps resting until a
            // later frame finds the way clear.
            auto hit = Engine::Physics2D::Linecast({from.x, from.y}, {to.x, to.y},
                                                   Constant::Layer::PlayerLayerId |
                                                       Constant::Layer::BuildingLayerId);
            if (hit && hit.collider->CompareTag("Player")) _isFollow = true;
        }
    }
    if (_isFollow && target) {
        Engine::Vector3 d = target->transform()->position() - transform()->position();
        Engine::Vector2 v(d.x, d.y);
        // An offset of almost no length has no usable direction, so it gives zero velocity instead
        // of a division by nearly nothing.
        v = v.magnitude() < 0.00001f ? Engine::Vector2() : v.normalized();
        // With a flight speed of 5 the prop chases at 10, whatever its distance from the target.
        body->SetVelocity(v * (_flying->FlightSpeed() * FollowSpeedFactor));
        // Kept as the last step: it hides the entity, and the hide releases the record that the
        // lines above read.
        if (collider->IsTouchingLayers(Constant::Layer::PlayerLayerId)) HideGem();
    }
}

void FlyingProp::OnHide(bool isShutdown, const Framework::UserData& userData) {
    // Stopped before the record is released, because a life ball's callbacks write to that record.
    _events.Stop();
    if (_flying) Framework::ReferencePool::Release(_flying);
    _flying = nullptr;
    Props::OnHide(isShutdown, userData);
}

Player* Gem::Target() const {
    return LevelPlayer::Get();
}

void Gem::OnShow(const Framework::UserData& userData) {
    FlyingProp::OnShow(userData);
    auto* data = userData.Get<GemData>();
    if (!data) return;
    // A gem needs no callback for a new player, as Target() looks up the current one each time.
    // Clearing the flag makes it see the next player before it follows again.
    _events.Listen(nullptr, [this] { _isFollow = false; });
    StartBurst(data);
}

void Gem::HideGem() {
    auto* entities = GameEntry::Entity();
    if (!entities) return;
    EntityExtension::ShowEffect(*entities, Effects::Gem, transform()->position());
    SoundExtension::PlaySound(_gemSoundId, PickupSoundInterval);
    LevelPlayer::Interact(LevelPlayer::Get(), "Gem");
    entities->HideEntity(this);
}

LifeBallData* LifeBall::healthBallData() const {
    // The cast holds because OnShow below passes StartBurst nothing but a LifeBallData. The result
    // is null before the burst starts and after the hide.
    return static_cast<LifeBallData*>(Flying());
}

Player* LifeBall::Target() const {
    return healthBallData() ? healthBallData()->FollowTarget() : nullptr;
}

void LifeBall::OnShow(const Framework::UserData& userData) {
    FlyingProp::OnShow(userData);
    auto* data = userData.Get<LifeBallData>();
    if (!data) return;
    // A death drops the target but not the following: a ball that was following flies to the
    // next player at once.
    _events.Listen([this] { LevelPlayer::SetAsFollowTarget(*healthBallData()); },
                   [this] { healthBallData()->SetFollowTarget(static_cast<Player*>(nullptr)); });
    StartBurst(data);
}

// The limit itself counts as in reach: with a distance of 3, a target exactly 3 away is accepted.
// OnUpdate calls this only with a target and a record present, so neither is tested here.
bool LifeBall::InReach(Player* target) const {
    return Engine::Vector3::Distance(transform()->position(), target->transform()->position()) <=
           healthBallData()->Distance();
}

void LifeBall::HideGem() {
    auto* entities = GameEntry::Entity();
    if (!entities) return;
    EntityExtension::ShowEffect(*entities, Effects::LifeBall, transform()->position());
    SoundExtension::PlaySound(_gemSoundId, PickupSoundInterval);
    LevelPlayer::Interact(Target(), "LifeBall");
    entities->HideEntity(this);
}

} // namespace RunTime
