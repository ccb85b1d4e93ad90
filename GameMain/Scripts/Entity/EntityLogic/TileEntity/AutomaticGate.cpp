/*
 * Opens and closes on a count of the bodies in the trigger: only the change from none to one and
 * from one to none touches the animator, the sound and the panel's collider. OnShow puts count,
 * animation and panel into the closed state together and then turns the gate to fit the map.
 * Bullet hits take a separate path through FeedBack, which wears down the hit points and hides the
 * gate when they run out.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/AutomaticGate.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Animator.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BulletHit.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <cmath>

namespace RunTime {

namespace {
constexpr float GateSoundInterval = 1.0f;
constexpr const char* StateParameter = "State";
} // namespace

// Enter and exit share this test, so a body that was counted in is also counted out.
bool AutomaticGate::IsBody(const Engine::Collider2D* other) {
    return other && (other->CompareTag("Player") || other->CompareTag("Enemy"));
}

void AutomaticGate::OnInit(const Framework::UserData& userData) {
    TileEntityLogin::OnInit(userData);
    _animator = GetComponent<Engine::Animator>();
    // The panel's collider sits on a child. Without that child the reference stays empty, and the
    // later steps that switch the collider are skipped.
    if (Engine::Transform* front = transform()->Find("Front Face"))
        _collider2D = front->gameObject()->GetComponent<Engine::Collider2D>();
}

void AutomaticGate::OnShow(const Framework::UserData& userData) {
    TileEntityLogin::OnShow(userData);
    if (!_data) return;
    _numEntitiesInTrigger = 0;
    if (auto* animator = _animator.Get()) animator->SetBool(StateParameter, false);
    if (auto* collider = _collider2D.Get()) collider->SetEnabled(true);
    Orient();
}

// Needs a record, which OnShow has checked. Looks only around the first held cell, and the first
// direction with a blocking tile decides; with none, the rotation is left alone.
void AutomaticGate::Orient() {
    if (_data->HoldGrid().empty()) return;
    const GameGrid& grid = TileEntityData::GridMap();
    const GameGridPos& at = _data->HoldGrid()[0];
    for (const GameGridPos& dir : Constant::Setting::FourWayArray) {
        int x = at.x + dir.x, y = at.y + dir.y;
        if (!grid.Contains(x, y)) continue;
        bool blocked = false;
        for (int id : grid.At(x, y).TileIdList)
            blocked = blocked || TileGridState::IsBlockingTile(id);
        if (!blocked) continue;
        // A blocking tile above or below (dir.y of 1 or -1) turns the gate to 90 degrees, one to
        // the left or right leaves it at 0.
        transform()->SetLocalEulerAngles({0, 0, std::fabs(90.0f * static_cast<float>(dir.y))});
        return;
    }
}

void AutomaticGate::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!_data || !IsBody(other)) return;
    // The old count is tested: the first body sees 0 and opens the gate, a second sees 1 and is
    // only counted.
    if (_numEntitiesInTrigger++ > 0) return;
    if (auto* animator = _animator.Get()) animator->SetBool(StateParameter, true);
    SoundExtension::PlaySound(_openSoundId, GateSoundInterval);
    if (auto* collider = _collider2D.Get()) collider->SetEnabled(false);
}

void AutomaticGate::OnTriggerExit2D(Engine::Collider2D* other) {
    // An exit the gate did not count (a body already inside when it was shown) changes nothing.
    if (!_data || !IsBody(other) || _numEntitiesInTrigger == 0) return;
    // With two bodies inside, the first exit leaves 1 and returns; the second reaches 0 and closes
    // the gate.
    if (--_numEntitiesInTrigger > 0) return;
    if (auto* animator = _animator.Get()) animator->SetBool(StateParameter, false);
    SoundExtension::PlaySound(_closeSoundId, GateSoundInterval);
    if (auto* collider = _collider2D.Get()) collider->SetEnabled(true);
}

void AutomaticGate::FeedBack(FreeBackData freeBackData) {
    auto hit = BulletHit::Of(freeBackData);
    auto* entities = GameEntry::Entity();
    if (!_data || !hit || !entities) return;
    CurHp -= hit->Damage;
    EntityExtension::ShowEffect(*entities, Effects::Smoke, hit->ShowPos);
    // Damage may overshoot: with 10 hit points and hits of 4, the third leaves -2 and breaks the
    // gate.
    if (CurHp > 0) return;
    EntityExtension::ShowEffect(*entities, Effects::SmokeCloud, transform()->position());
    entities->HideEntity(this);
}

} // namespace RunTime
