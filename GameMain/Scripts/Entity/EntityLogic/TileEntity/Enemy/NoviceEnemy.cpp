/*
 * Turns the tutorial's guard to its starting direction and walks it along a route written into the
 * code. InitFsm creates no states, so the guard moves only when MoveToTargetPos is called.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/NoviceEnemy.h"

#include "Engine/Core/Quaternion.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IAnimation.h"

namespace RunTime {

void NoviceEnemy::InitFsm() {
    const auto& cells = Data()->HoldGrid();
    // A guard whose first cell is (7, 8) is turned to 90 degrees; another cell, or an empty list,
    // gives -90.
    bool atStart = !cells.empty() && cells[0] == GameGridPos(7, 8);
    transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, atStart ? 90.0f : -90.0f));
}

void NoviceEnemy::MoveToTargetPos(const Engine::Vector3&, std::function<void()> callBack) {
    if (!Available() || !Data()) return;
    if (auto* a = Animation()) a->PlayAnimation("Move10");
    // The walk heads for the second point first: down to y 46, then right to x 18.
    std::vector<Engine::Vector3> route{{14, 54, 0}, {14, 50, 0}, {14, 46, 0}, {18, 46, 0}};
    Engine::WeakRef<NoviceEnemy> self(this);
    StartCoroutine(EnemyExtensions::MoveAlongPathTran(this, std::move(route), Data()->PatrolSpeed(), 1.0f,
                                                      [self, callBack = std::move(callBack)] {
                                                          // The guard may be gone when the walk ends, so it is
                                                          // reached through a weak reference; callBack runs
                                                          // either way.
                                                          if (auto* e = self.Get())
                                                              if (auto* a = e->Animation())
                                                                  a->PlayAnimation("Idle");
                                                          if (callBack) callBack();
                                                      }));
}

} // namespace RunTime
