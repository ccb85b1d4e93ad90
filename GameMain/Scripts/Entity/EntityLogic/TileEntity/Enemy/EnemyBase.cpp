/*
 * Runs a pooled guard from showing to hiding. OnShow clears what the last showing left, requests
 * the child entities, starts the state machine and subscribes to events; OnHide undoes this in an
 * order the machine depends on. OnAttached files arriving children in slots, through which the
 * accessors and the states reach weapon, body and view. A kill enters at FeedBack, waits out a
 * short timer and ends in Die, which announces the death and hides the guard; _showSerial ties
 * that timer to its own showing.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

#include "Engine/Core/Debug.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Fsm/FsmComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IAnimation.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IFov.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/IWeapon.h"
#include "GameMain/Scripts/Entity/LevelPlayer.h"
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "QmTools/RunTime/Timer/QmTimer.h"
#include <memory>

namespace RunTime {

// The slot tests its weak reference before handing out the plain interface pointer, so this turns
// null once the child's logic is gone, even if no detach was seen. Fetch it anew instead of
// keeping it.
IFov* EnemyBase::Fov() const {
    return _fov.Get();
}
IWeapon* EnemyBase::Weapon() const {
    return _weapon.Get();
}
IAnimation* EnemyBase::Animation() const {
    return _animation.Get();
}
RunTime::SelectedEffect* EnemyBase::SelectedEffect() const {
    return _selectedEffect.Get();
}

// A missing body and a body without the point both read as null, so callers have a single test to
// make.
Engine::Transform* EnemyBase::FirePoint() const {
    auto* a = Animation();
    return a ? a->FirePoint() : nullptr;
}
Engine::Transform* EnemyBase::PopShellPoint() const {
    auto* a = Animation();
    return a ? a->PopShellPoint() : nullptr;
}
Engine::Transform* EnemyBase::PhizPoint() const {
    auto* a = Animation();
    return a ? a->PhizPoint() : nullptr;
}
float EnemyBase::CheckRange() const {
    auto* f = Fov();
    return f ? f->CheckRange() : 0.0f;
}

// Looked up on every call, since the holder hangs on the body and goes away with it.
EnemyFindEffect* EnemyBase::FindEffect() const {
    Engine::Transform* phiz = PhizPoint();
    return phiz ? phiz->gameObject()->GetComponent<EnemyFindEffect>() : nullptr;
}

FieldOfView_Sector* EnemyBase::ViewLight() const {
    // The name must match the child object in the guard's template letter for letter, or the light
    // reads as null.
    Engine::Transform* t = transform()->Find("FOVLighr");
    return t ? t->gameObject()->GetComponent<FieldOfView_Sector>() : nullptr;
}

void EnemyBase::OnShow(const Framework::UserData& userData) {
    TileEntityLogin<EnemyData>::OnShow(userData);
    ++_showSerial;
    _dying = false;
    // A pooled guard starts every showing calm and untouched.
    alertState = false;
    offAlertTimer = 0;
    collisionStatus = false;
    collisionEnemy.Reset();
    // Without a record there are no children, no machine and no subscriptions; the handles stay 0,
    // so OnHide has nothing to unsubscribe.
    if (!Data()) return;
    InitData();
    InitFsm();
    if (auto* events = GameEntry::Event()) {
        _selectHandle =
            events->Subscribe(EnemySelectEventArgs::EventId(),
                              [this](void* s, Framework::GameEventArgs& e) { OnEnemySelectEvent(s, e); });
        _enterHandle =
            events->Subscribe(PlayerEnterEventArgs::EventId(),
                              [this](void* s, Framework::GameEventArgs& e) { OnPlayerEnterEvent(s, e); });
        _deathHandle =
            events->Subscribe(PlayerDeathEventArgs::EventId(),
                              [this](void* s, Framework::GameEventArgs& e) { OnPlayerDeathEvent(s, e); });
    }
}

void EnemyBase::InitData() {
    _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
    _collider = GetComponent<Engine::Collider2D>();
    // FeedBack switches the collider off on a kill, so a reused guard would stay untouchable
    // without this.
    if (auto* c = _collider.Get()) c->SetEnabled(true);
    transform()->SetRotation(Engine::Quaternion::identity());
    ShowChildren();
    CheckLayer =
        Constant::Layer::PlayerLayerId | Constant::Layer::BuildingLayerId | Constant::Layer::GrassLayerId;
    int skin = Data()->EnemySkinId();
    // Skin ids 405 to 407, both ends included, raise this persistent flag; a guard with another
    // skin leaves it as it is.
    if (skin >= 405 && skin <= 407) GameData::persistentData().BeHaveShieldEnemy = true;
}

void EnemyBase::ShowChildren() {
    auto* entity = GameEntry::Entity();
    if (!entity) return;
    const EnemyData& d = *Data();
    // A child whose rows are missing is left out: the guard then lacks it and says so once.
    auto guarded = [this](const char* what, auto&& show) {
        // Each child is requested under its own catch, so a weapon that fails to load its row does
        // not cost the guard its body or its sight.
        try {
            show();
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Enemy " + std::to_string(Data()->EntityId()) + ": no " + what + ": " +
                                    e.what());
        }
    };
    guarded("weapon", [&] {
        auto* w = EnemyWeaponData::Create(d.EnemyWeaponId(), Id());
        // When the request is refused nobody else takes the record, so it goes back to the pool
        // here; the body and the field of view follow the same rule.
        if (!EntityExtension::ShowEntity(*entity, w->WeaponLogicType(), w->EntityAssetPath(),
                                         w->EntityGroupName(), w))
            Framework::ReferencePool::Release(w);
    });
    guarded("body", [&] {
        auto* a = EnemyAnimationData::Create(d.EnemySkinId(), Id());
        if (!EntityExtension::ShowEntity(*entity,
                                         std::string(EntityExtension::ClassPrefix) + "EnemyAnimation",
                                         a->EntityAssetPath(), a->EntityGroupName(), a))
            Framework::ReferencePool::Release(a);
    });
    guarded("field of view", [&] {
        auto* f = EnemyFovData::Create(d.EnemyFovId(), Id());
        if (!EntityExtension::ShowEntity(*entity, std::string(EntityExtension::ClassPrefix) + "EnemyFov",
                                         f->EntityAssetPath(), f->EntityGroupName(), f))
            Framework::ReferencePool::Release(f);
    });
    // An empty path means a guard without a ring; OnEnemySelectEvent copes with that.
    if (!d.EnemySelectedEffectEntityPath().empty())
        EntityExtension::ShowEntity(*entity, std::string(EntityExtension::ClassPrefix) + "SelectedEffect",
                                    d.EnemySelectedEffectEntityPath(), "Effects",
                                    std::make_shared<SelectedEffectData>(Id()));
}

void EnemyBase::CreateFsm(Framework::Fsm<EnemyBase>::StateList states, std::type_index first) {
    auto* fsms = GameEntry::Fsm();
    if (!fsms) return;
    // The entity id as name keeps the machines of guards shown at the same time apart. The states
    // are moved in, so the list is spent afterwards.
    _fsm = fsms->CreateFsm<EnemyBase>(std::to_string(Id()), this, std::move(states));
    if (_fsm) _fsm->Start(first);
}

void EnemyBase::OnHide(bool isShutdown, const Framework::UserData& userData) {
    if (auto* events = GameEntry::Event()) {
        if (_selectHandle) events->Unsubscribe(EnemySelectEventArgs::EventId(), _selectHandle);
        if (_enterHandle) events->Unsubscribe(PlayerEnterEventArgs::EventId(), _enterHandle);
        if (_deathHandle) events->Unsubscribe(PlayerDeathEventArgs::EventId(), _deathHandle);
    }
    // 0 stands for "not subscribed", so a second hide does not unsubscribe twice.
    _selectHandle = _enterHandle = _deathHandle = 0;
    // Outdates a death timer that is still waiting, which would otherwise hit the next showing.
    ++_showSerial;
    // The machine goes first: its last leave may still read the record.
    if (_fsm)
        if (auto* fsms = GameEntry::Fsm()) fsms->DestroyFsm(_fsm);
    _fsm = nullptr;
    TileEntityLogin<EnemyData>::OnHide(isShutdown, userData);
    // The slots are emptied after the machine has gone, so a state's last leave can still reach
    // the children.
    _fov.Reset();
    _weapon.Reset();
    _animation.Reset();
    _selectedEffect.Reset();
    _player.Reset();
}

void EnemyBase::OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                           const Framework::UserData& userData) {
    TileEntityLogin<EnemyData>::OnAttached(childEntity, parentTransform, userData);
    auto* child = userData.Get<Framework::EntityLogic>();
    if (!child) child = childEntity;
    // The first interface that fits decides the slot, and a later child of the same kind takes the
    // slot over. Both pointers must be set together: the weak one tells whether the plain one may
    // still be used.
    if (auto* w = dynamic_cast<IWeapon*>(child)) {
        _weapon.logic = child;
        _weapon.item = w;
    } else if (auto* a = dynamic_cast<IAnimation*>(child)) {
        _animation.logic = child;
        _animation.item = a;
    } else if (auto* f = dynamic_cast<IFov*>(child)) {
        _fov.logic = child;
        _fov.item = f;
    } else if (auto* s = dynamic_cast<RunTime::SelectedEffect*>(child)) {
        _selectedEffect.logic = child;
        _selectedEffect.item = s;
    }
}

void EnemyBase::OnDetached(Framework::EntityLogic* childEntity, const Framework::UserData& userData) {
    TileEntityLogin<EnemyData>::OnDetached(childEntity, userData);
    ClearChild(childEntity);
}

// Compares by identity, so an old child that leaves after its successor attached does not empty
// the successor's slot.
void EnemyBase::ClearChild(Framework::EntityLogic* child) {
    if (_weapon.logic == child) _weapon.Reset();
    if (_animation.logic == child) _animation.Reset();
    if (_fov.logic == child) _fov.Reset();
    if (_selectedEffect.logic == child) _selectedEffect.Reset();
}

void EnemyBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TileEntityLogin<EnemyData>::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!alertState) return;
    // Counts down from offAlertTime and is refilled by EnterAlertState and UpdateAlertTime. An
    // alert raised at 0 s and refreshed at 3 s ends just after 8 s.
    offAlertTimer -= elapseSeconds;
    if (offAlertTimer < 0) offAlertState();
}

void EnemyBase::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!Available() || !Data()) return;
    collisionStatus = true;
    // Null when the contact was not a guard, so a set collisionStatus with no collisionEnemy means
    // the guard ran into something else.
    collisionEnemy = collision.gameObject ? collision.gameObject->GetComponent<EnemyBase>() : nullptr;
}

// Flag and timer are set even while the body is missing; only the pose is skipped then.
void EnemyBase::EnterAlertState() {
    alertState = true;
    offAlertTimer = offAlertTime;
    if (auto* a = Animation()) a->PlayAnimation("Battle");
}

// Only refills the timer: a calm guard stays calm.
void EnemyBase::UpdateAlertTime() {
    offAlertTimer = offAlertTime;
}

void EnemyBase::offAlertState() {
    alertState = false;
    if (auto* a = Animation()) a->PlayAnimation("NoBattle");
}

// Ends all coroutines of the guard, so a routine started for another purpose stops too.
void EnemyBase::StopWalks() {
    StopAllCoroutines();
}

void EnemyBase::FeedBack(FreeBackData freeBackData) {
    if (freeBackData.freeBackType != FreeBackType::KillEnemy) return;
    // _dying drops further kill reports during the delay, so one guard cannot schedule two deaths.
    // OnShow clears it.
    if (!Player() || !Data() || _dying) return;
    _dying = true;
    // The last guard in the set slows the game to 0.4, at which one game second lasts 2.5 real
    // ones.
    if (GameData::transientData().EnemySet.size() == 1)
        if (auto* base = GameEntry::Base()) base->SetGameSpeed(0.4f);
    // Ends contacts at once, while the guard stays visible until Die.
    if (auto* c = Collider()) c->SetEnabled(false);
    // Real time, so the slowed last kill still ends on time; the handle checks that this guard is
    // still the one shown when it fires.
    Engine::WeakRef<EnemyBase> self(this);
    // Killed in its first showing the guard stores 1; a hide makes the counter 2 and the next show
    // 3, so the old timer no longer matches.
    int serial = _showSerial;
    QmTools::Timer::QmTimerManager::CreateTimerTask(
        0.05, 1, {[self, serial] {
            if (auto* enemy = self.Get(); enemy && enemy->_showSerial == serial && enemy->Available())
                enemy->Die();
        }},
        this);
}

void EnemyBase::Die() {
    if (!Available() || !Data()) return;
    StopAllCoroutines();
    // Taken before the guard is hidden, because the effect, the gems and the event all use the
    // place of death.
    Engine::Vector3 pos = transform()->position();
    // The kill is the player's, but the guard dies whether or not the player is still there: a
    // kill in the player's last moment still counts towards clearing the level.
    if (auto id = EnemyExtensions::PlayerKillSoundId(Player())) SoundExtension::PlaySound(*id, 0.1f);
    auto* entity = GameEntry::Entity();
    if (entity) EntityExtension::ShowEffect(*entity, Effects::KillEnemy, pos);
    int gems = Data()->DropGemCount();
    if (entity && gems >= Constant::Setting::GemEntityPerCount) {
        // Whole division: if one entity stood for 5 gems, 12 gems would give 2 entities, and a
        // count below 5 none.
        for (int i = 0; i < gems / Constant::Setting::GemEntityPerCount; ++i) {
            auto* gem = GemData::Create(pos);
            if (!entity->ShowEntity(EntityExtension::GenerateSerialId(),
                                    std::string(EntityExtension::ClassPrefix) + "Gem",
                                    Constant::Setting::GemAssetPath, "Props", 0, gem))
                Framework::ReferencePool::Release(gem);
        }
    }
    // Id and position travel in the event, so a handler need not read the guard, which is hidden
    // next.
    if (auto* events = GameEntry::Event()) events->Fire(this, EnemyDeathEventArgs::Create(Id(), pos));
    if (entity) entity->HideEntity(this);
}

// Every guard hears each selection and hides its ring unless the id is its own, so one event moves
// the ring from guard to guard and an empty id clears it.
void EnemyBase::OnEnemySelectEvent(void*, Framework::GameEventArgs& e) {
    auto& args = static_cast<EnemySelectEventArgs&>(e);
    auto* mark = SelectedEffect();
    if (!mark) return;
    if (args.EntityID && *args.EntityID == Id())
        mark->Show();
    else
        mark->Hide();
}

// The event serves only as a signal; the logic itself comes from LevelPlayer.
void EnemyBase::OnPlayerEnterEvent(void*, Framework::GameEventArgs&) {
    _player = LevelPlayer::Logic(LevelPlayer::Get());
}

// From here Player() is null, which makes the sight checks fail and FeedBack ignore kills, while a
// death already scheduled still runs.
void EnemyBase::OnPlayerDeathEvent(void*, Framework::GameEventArgs&) {
    _player.Reset();
}

} // namespace RunTime
