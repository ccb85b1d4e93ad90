/*
 * Casts a guard's view cone as a fan of rays and runs a timed wait for it. OnShow takes the
 * EnemyFovData, derives the angle between rays and attaches the entity to its parent; the queries
 * read that data until OnHide releases it. Without data the queries answer 0 or false.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFov.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include <cmath>

namespace RunTime {

void EnemyFov::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    _data = userData.Get<EnemyFovData>();
    if (!_data) return;
    // The angle is divided by the gaps, not the rays: 60 degrees with a RayCount of 30 gives steps
    // of 2 degrees and 31 rays. A RayCount of 0 would divide by zero, so the step is then 0.
    _angleIncrease = _data->RayCount() > 0 ? _data->RayAngle() / static_cast<float>(_data->RayCount()) : 0.0f;
    if (auto* entity = GameEntry::Entity()) entity->AttachEntity(this, _data->ParentID(), "FOV", this);
    transform()->SetLocalPosition(Engine::Vector3::zero());
    transform()->SetLocalRotation(Engine::Quaternion::identity());
}

void EnemyFov::OnHide(bool isShutdown, const Framework::UserData& userData) {
    StopAllCoroutines();
    if (_data) Framework::ReferencePool::Release(_data);
    _data = nullptr;
    Framework::EntityLogic::OnHide(isShutdown, userData);
}

float EnemyFov::CheckRange() const {
    return _data ? _data->RayDistance() : 0.0f;
}

float EnemyFov::RayAngle() const {
    return _data ? _data->RayAngle() : 0.0f;
}

bool EnemyFov::RayCheckPlayer(int layerMask) {
    if (!_data) return false;
    Engine::Vector3 p = transform()->position();
    Engine::Vector2 origin(p.x, p.y);
    float facing = transform()->eulerAngles().z;
    float a = facing - _data->RayAngle() / 2.0f;
    // The bound is inclusive so that the fan reaches both rims, from facing minus half the angle
    // to facing plus half.
    for (int i = 0; i <= _data->RayCount(); ++i) {
        float r = a * Engine::Mathf::Deg2Rad;
        Engine::RaycastHit2D hit =
            Engine::Physics2D::Raycast(origin, {std::cos(r), std::sin(r)}, _data->RayDistance(), layerMask);
        // Only the first collider on a ray counts, so anything on layerMask that stands before the
        // player hides it from that ray.
        if (hit && EnemyExtensions::IsPlayerHit(hit.collider->transform())) return true;
        a += _angleIncrease;
    }
    return false;
}

void EnemyFov::TargetDetected(float seconds, std::function<void()> callback) {
    // The pending wait is cancelled even when the entity is not available and no new one starts.
    StopAllCoroutines();
    if (!Available()) return;
    StartCoroutine(Wait(this, seconds, std::move(callback)));
}

Engine::Routine EnemyFov::Wait(EnemyFov* self, float seconds, std::function<void()> callback) {
    self->_lastCheckTimer = 0;
    while (self->_lastCheckTimer < seconds) {
        co_await Engine::NextFrame();
        self->_lastCheckTimer += Engine::Time::deltaTime();
    }
    if (callback) callback();
}

} // namespace RunTime
