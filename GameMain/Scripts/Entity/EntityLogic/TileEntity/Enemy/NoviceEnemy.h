#pragma once
// The tutorial's guard: no state machine; it faces the way the tutorial level needs and is walked
// by the tutorial along a fixed route.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"
#include <functional>

namespace RunTime {

class NoviceEnemy : public EnemyBase {
public:
    // Walks the fixed route at the guard's patrol speed (targetPos is not used), then plays Idle
    // and calls callBack.
    void MoveToTargetPos(const Engine::Vector3& targetPos, std::function<void()> callBack);

protected:
    void InitFsm() override;
};

} // namespace RunTime
