#pragma once
// A guard: a tile entity of the level grid that owns three child entities (weapon, animated body,
// field of view) and a selection ring, knows the player while the player is in the level, keeps a
// five-second alert, dies shortly after the player's kill (dropping gems and reporting the death)
// and runs one state machine of its kind. The kinds (EnemyA ... EnemyH) differ only in the states
// they give the machine; NoviceEnemy, the tutorial's guard, has none and is walked by the tutorial.
//
// The children arrive some frames after the guard is shown and can leave before it; every slot
// reads null until its child has attached and again once it is gone, and the guard and its states
// test the slot before they use it.
#include "Engine/Scene/WeakRef.h"
#include "Framework/Fsm/Fsm.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include <memory>
#include <string>

namespace Engine {
class Collider2D;
class Rigidbody2D;
class Transform;
struct Collision2D;
} // namespace Engine
namespace Framework {
class GameEventArgs;
}

namespace RunTime {

class IAnimation;
class IFov;
class IWeapon;
class SelectedEffect;
class EnemyFindEffect;
class FieldOfView_Sector;

class EnemyBase : public TileEntityLogin<EnemyData> {
public:
    static constexpr float offAlertTime = 5.0f;
    // The machine's shared flag that asks the next attack (kinds D to G) to be ready at once.
    static constexpr const char* FastShootKey = "FastShoot";

    IFov* Fov() const;
    IWeapon* Weapon() const;
    IAnimation* Animation() const;
    RunTime::SelectedEffect* SelectedEffect() const;
    // The player while it is in the level: its entity logic (the "Player" tagged object's logic).
    Framework::EntityLogic* Player() const { return _player.Get(); }
    void SetPlayer(Framework::EntityLogic* player) { _player = player; }
    Engine::Collider2D* Collider() const { return _collider.Get(); }
    Engine::Rigidbody2D* Rigidbody2D() const { return _rigidbody2D.Get(); }
    // Points of the animated body; null until it has attached.
    Engine::Transform* FirePoint() const;
    Engine::Transform* PopShellPoint() const;
    Engine::Transform* PhizPoint() const;
    // Reach of the view cone; 0 until the field of view has attached.
    float CheckRange() const;
    // The pop-up holder at PhizPoint, and the view-cone light of the guard's own template.
    EnemyFindEffect* FindEffect() const;
    FieldOfView_Sector* ViewLight() const;
    Framework::Fsm<EnemyBase>* Fsm() const { return _fsm; }

    // Player | Building | Grass: the sight mask of patrol, chase and search.
    int CheckLayer = 0;
    bool alertState = false;
    float offAlertTimer = 0;
    // Set by the first contact of the guard's collider; cleared by the state that handled it.
    bool collisionStatus = false;
    Engine::WeakRef<EnemyBase> collisionEnemy;

    void EnterAlertState();
    void UpdateAlertTime();
    void offAlertState();

    // Reacts to the player's kill only.
    void FeedBack(FreeBackData freeBackData) override;
    // The end of a killed guard: effect, sound, gems, the death event, then hidden.
    virtual void Die();

    // Stops every walk routine running on the guard.
    void StopWalks();

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                    const Framework::UserData& userData) override;
    void OnDetached(Framework::EntityLogic* childEntity, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    // Takes the body and collider and shows the children.
    virtual void InitData();
    // Builds and starts the kind's machine.
    virtual void InitFsm() = 0;
    // Makes the machine named by the entity id with these states and starts it in the first.
    void CreateFsm(Framework::Fsm<EnemyBase>::StateList states, std::type_index first);
    template <class First, class... Rest> void CreateFsm() {
        Framework::Fsm<EnemyBase>::StateList states;
        states.push_back(std::make_unique<First>());
        (states.push_back(std::make_unique<Rest>()), ...);
        CreateFsm(std::move(states), typeid(First));
    }

private:
    void OnEnemySelectEvent(void* sender, Framework::GameEventArgs& e);
    void OnPlayerEnterEvent(void* sender, Framework::GameEventArgs& e);
    void OnPlayerDeathEvent(void* sender, Framework::GameEventArgs& e);
    void ShowChildren();
    // The child slot that holds child, cleared.
    void ClearChild(Framework::EntityLogic* child);

    template <class I> struct ChildSlot {
        Engine::WeakRef<Framework::EntityLogic> logic;
        I* item = nullptr;
        I* Get() const { return logic ? item : nullptr; }
        void Reset() {
            logic.Reset();
            item = nullptr;
        }
    };

    Framework::Fsm<EnemyBase>* _fsm = nullptr;
    ChildSlot<IFov> _fov;
    ChildSlot<IWeapon> _weapon;
    ChildSlot<IAnimation> _animation;
    ChildSlot<RunTime::SelectedEffect> _selectedEffect;
    Engine::WeakRef<Framework::EntityLogic> _player;
    Engine::WeakRef<Engine::Collider2D> _collider;
    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody2D;
    // Counts the showings, so a timer started in one showing does nothing in a later one.
    int _showSerial = 0;
    bool _dying = false;
    int _selectHandle = 0, _enterHandle = 0, _deathHandle = 0;
};

} // namespace RunTime
