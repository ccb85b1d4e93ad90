/*
 * Runs chests that open after the player has stood by them long enough, and lets their contents
 * out. The trigger callbacks start and cancel the unlocking, StepUnlocking advances it and reports
 * when it is complete, and Open shows the props and hides the chest. ChestTile holds the state and
 * visuals common to both kinds, Chest adds the entity side, and GemChest and LifeChest supply only
 * ShowProps. TakeChildren has to find the renderers before ResetShowing can put them in their
 * starting state.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GemChest.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"
#include "GameMain/Scripts/Entity/LevelPlayer.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <cmath>

namespace RunTime {

namespace {
// The progress ring drawn in place of a fill material: a ring swept clockwise from the top.
constexpr float RingInner = 1.55f;
constexpr float RingOuter = 1.9f;
constexpr int RingSegments = 48;
constexpr float UnlockingSoundInterval = 0.12f;
constexpr float UnlockedSoundInterval = 0.1f;
constexpr float GlintReach = 1.5f;
const char* const PropsGroup = "Props";

template <class T> T* ChildComponent(Engine::Transform* root, const char* name) {
    Engine::Transform* t = root ? root->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
} // namespace

void ChestTile::TakeChildren(Engine::Transform* root) {
    _progreesRender = ChildComponent<Engine::GeometryRenderer>(root, "Progress");
    _circleRender = ChildComponent<Engine::SpriteRenderer>(root, "Circle");
    _shinyRender = ChildComponent<Engine::SpriteRenderer>(root, "Shiny");
    _frontFace = root ? root->Find("Front Face") : nullptr;
}

void ChestTile::ResetShowing() {
    _unLocking = false;
    _unLocked = false;
    _progrees = 0;
    // Counting from now makes the first glint wait a full interval after the chest is shown.
    _lastShinyTime = Engine::Time::time();
    // A chest hidden during a glint comes back from the pool without one running.
    _isShinying = false;
    if (auto* shiny = _shinyRender.Get()) shiny->SetEnabled(false);
    if (auto* circle = _circleRender.Get()) circle->SetEnabled(false);
    if (auto* front = _frontFace.Get()) front->SetLocalScale({1, 1, 1});
    SetFill(0);
}

// Draws the given share of the ring, from 0 to 1; at 0 or below the mesh is cleared.
void ChestTile::SetFill(float fill) {
    auto* ring = _progreesRender.Get();
    if (!ring) return;
    if (fill <= 0) {
        ring->Clear();
        return;
    }
    // The sweep starts at 90 degrees, the top, and is negative to run clockwise: a fill of 0.25
    // sweeps -90 degrees and ends at the right.
    ring->SetMesh(Engine::GeometryMesh::Ring({0, 0}, RingInner, RingOuter, 90.0f, -360.0f * fill,
                                             RingSegments, Engine::Color::white()));
}

// Meant to be called once per frame, since it adds that frame's time. It returns true only in the
// call that completes the unlocking, so the caller can open the chest once.
bool ChestTile::StepUnlocking(Framework::EntityLogic& self, const ChestData& data) {
    float now = Engine::Time::time();
    // This comes before the unlocking check so that a chest glints while nobody stands by it.
    if (now - _lastShinyTime >= _shinyInterval && !_isShinying) {
        // Stops every coroutine of the entity, not just an earlier glint, so another routine
        // started on self would end here too.
        self.StopAllCoroutines();
        self.StartCoroutine(Shiny());
    }
    if (!_unLocking || _unLocked) return false;
    _progrees += Engine::Time::deltaTime();
    // With a timer of 2 seconds, 1 second of standing gives 0.5. A timer of 0 or less counts as
    // full at once, which also avoids the division.
    float fill = data.UnLockTimer() > 0 ? Engine::Mathf::Clamp01(_progrees / data.UnLockTimer()) : 1.0f;
    SetFill(fill);
    if (auto* front = _frontFace.Get()) {
        // The front face pulses between 0.96 and 1.04 of its size.
        float s = 1.0f + 0.04f * std::cos(10.0f * now);
        front->SetLocalScale({s, s, 1});
    }
    SoundExtension::PlaySound(_unLockingSoundId, UnlockingSoundInterval);
    if (fill < 1.0f) return false;
    _unLocked = true;
    SoundExtension::PlaySound(_unLockedSoundId, UnlockedSoundInterval);
    return true;
}

// One glint: a spot picked at random within 1.5 units of the centre on each axis, where the sprite
// spins at 360 degrees per second while it fades out.
Engine::Routine ChestTile::Shiny() {
    auto* shiny = _shinyRender.Get();
    if (!shiny) co_return;
    _isShinying = true;
    float theta = static_cast<float>(Engine::Random::Range(0, 360)) * Engine::Mathf::Deg2Rad;
    float u = Engine::Random::Range(-GlintReach, GlintReach);
    float v = Engine::Random::Range(-GlintReach, GlintReach);
    Engine::Transform* glint = shiny->transform();
    glint->SetLocalPosition({u * std::cos(theta), v * std::sin(theta), 0});
    shiny->SetColor(Engine::Color::white());
    shiny->SetEnabled(true);
    float duration = _shinyDuration;
    co_await FrameSteps::Over(duration, [shiny, glint, duration](float t) {
        shiny->SetColor({1, 1, 1, 1.0f - FrameSteps::Progress(t, duration)});
        Engine::Vector3 e = glint->localEulerAngles();
        glint->SetLocalEulerAngles({0, 0, e.z + 360.0f * Engine::Time::deltaTime()});
    });
    shiny->SetEnabled(false);
    _isShinying = false;
    // The interval is measured from the end of a glint, so two glints start at least interval plus
    // duration apart.
    _lastShinyTime = Engine::Time::time();
}

void ChestTile::OnPlayerEnter() {
    // A second enter while the player is already inside must not throw away the progress made.
    if (_unLocking) return;
    _progrees = 0;
    _unLocking = true;
    SetFill(0);
    if (auto* circle = _circleRender.Get()) circle->SetEnabled(true);
}

// Leaving forfeits all progress, so the player has to stand through the full time again on return.
// _unLocked is not touched, and a chest that has completed does not complete twice in one showing.
void ChestTile::OnPlayerExit() {
    if (!_unLocking) return;
    _unLocking = false;
    if (auto* circle = _circleRender.Get()) circle->SetEnabled(false);
    _progrees = 0;
    SetFill(0);
}

template <class TData> void Chest<TData>::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (this->_data && other && other->CompareTag("Player")) OnPlayerEnter();
}

template <class TData> void Chest<TData>::OnTriggerExit2D(Engine::Collider2D* other) {
    if (this->_data && other && other->CompareTag("Player")) OnPlayerExit();
}

template <class TData> void Chest<TData>::ShowBreakSmoke(const Engine::Vector3& at) {
    if (auto* entities = GameEntry::Entity()) EntityExtension::ShowEffect(*entities, Effects::SmokeCloud, at);
}

// Lets the contents out at the chest's place and hides it. Only an opening by standing shows the
// unlock effect, where the kind has one, and fires the props event; the props themselves come
// either way.
template <class TData> void Chest<TData>::Open(bool byStanding) {
    auto* entities = GameEntry::Entity();
    if (!entities) return;
    Engine::Vector3 at = this->transform()->position();
    if (byStanding && ShowsUnlockEffect()) EntityExtension::ShowEffect(*entities, Effects::UnlockBox, at);
    ShowProps(at, this->_data->GenCount());
    if (byStanding)
        if (auto* events = GameEntry::Event()) events->Fire(this, TriggerPropsEventArgs::Create(at));
    // Hiding comes last because the position, the count and the event's sender are all taken from
    // this chest.
    entities->HideEntity(this);
}

// The member templates are defined in this source file, so each data type a chest is used with
// must be instantiated here; a new kind of chest needs its own line.
template class Chest<GemChestData>;
template class Chest<LifeChestData>;

// Shows one gem per count, all created at the same point; a count of 0 or less shows none.
void GemChest::ShowProps(const Engine::Vector3& at, int count) {
    auto* entities = GameEntry::Entity();
    for (int i = 0; i < count && entities; ++i)
        EntityExtension::ShowEntity(*entities, std::string(EntityExtension::ClassPrefix) + "Gem",
                                    Constant::Setting::GemAssetPath, PropsGroup, GemData::Create(at));
}

void LifeChest::ShowProps(const Engine::Vector3& at, int count) {
    auto* entities = GameEntry::Entity();
    for (int i = 0; i < count && entities; ++i) {
        LifeBallData* data = LifeBallData::Create(at);
        // Each ball's data gets its follow target before ShowEntity receives it.
        LevelPlayer::SetAsFollowTarget(*data);
        std::string path = data->AssetPath();
        EntityExtension::ShowEntity(*entities, std::string(EntityExtension::ClassPrefix) + "LifeBall", path,
                                    PropsGroup, data);
    }
}

} // namespace RunTime
