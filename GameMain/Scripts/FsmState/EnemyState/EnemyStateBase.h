#pragma once
// Base of every guard state: the machine, its owner, the owner's record and transform, set on
// every enter and cleared on every leave, and the kind's row of rules. A callback that arrives
// after the state was left finds no owner and does nothing; one that belongs to an earlier enter
// compares EnterSerial.
#include "Framework/Fsm/Fsm.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyKindRules.h"
#include <typeindex>

namespace Engine {
class Transform;
}

namespace RunTime {

class EnemyBase;
class EnemyData;

class EnemyStateBase : public Framework::FsmState<EnemyBase> {
public:
    explicit EnemyStateBase(const EnemyKindRules& rules) : _rules(rules) {}
    const EnemyKindRules& Rules() const { return _rules; }

protected:
    void OnEnter(Framework::Fsm<EnemyBase>& fsm) override;
    void OnLeave(Framework::Fsm<EnemyBase>& fsm, bool isShutdown) override;
    // Asks the machine for another state of the same kind (queued when asked from enter or leave).
    void ChangeTo(std::type_index state);
    void PlayAnimation(const char* key) const;
    // Distance in world units from the owner to its player; infinite without a player.
    float PlayerDistance() const;

    Framework::Fsm<EnemyBase>* _fsm = nullptr;
    EnemyBase* _owner = nullptr;
    const EnemyData* _data = nullptr;
    Engine::Transform* _self = nullptr;
    int _enterSerial = 0;
    const EnemyKindRules& _rules;
};

} // namespace RunTime
