/*
 * Keeps the pointers that guard states share valid only between enter and leave. Derived states
 * call the base enter first and the base leave last, since their own work needs those pointers.
 * The helpers check them, so a late call to ChangeTo or PlayAnimation has no effect.
 */
#include "GameMain/Scripts/FsmState/EnemyState/EnemyStateBase.h"

#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IAnimation.h"
#include <limits>

namespace RunTime {

void EnemyStateBase::OnEnter(Framework::Fsm<EnemyBase>& fsm) {
    _fsm = &fsm;
    _owner = fsm.Owner();
    _data = _owner ? _owner->Data() : nullptr;
    _self = _owner ? _owner->transform() : nullptr;
    // Bumped on enter and on leave, so a serial saved during one stay matches no later stay, even
    // after the same state is entered again.
    ++_enterSerial;
}

void EnemyStateBase::OnLeave(Framework::Fsm<EnemyBase>&, bool) {
    _fsm = nullptr;
    _owner = nullptr;
    _data = nullptr;
    _self = nullptr;
    ++_enterSerial;
}

void EnemyStateBase::ChangeTo(std::type_index state) {
    if (_fsm) _fsm->ChangeState(state);
}

void EnemyStateBase::PlayAnimation(const char* key) const {
    if (!_owner) return;
    if (auto* a = _owner->Animation()) a->PlayAnimation(key);
}

float EnemyStateBase::PlayerDistance() const {
    if (!_owner || !_owner->Player()) return std::numeric_limits<float>::infinity();
    return Engine::Vector3::Distance(_owner->Player()->transform()->position(), _self->position());
}

} // namespace RunTime
