/*
 * Counts enemy deaths toward a target, each heard through the handler that InitTaskData registers.
 * Listen saves after the handler returns, even once the count has stopped moving. The base class
 * reaches the two counters through WriteFields when it builds a record and through ReadFields when
 * it takes one back.
 */
#include "GameMain/Scripts/GameTask/EliminateEnemiesTask.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <nlohmann/json.hpp>

namespace RunTime {

EliminateEnemiesTask::EliminateEnemiesTask(std::string key, int taskTypeId, int reward,
                                           int needKillEnemyCount)
    : GameTaskBase(std::move(key), taskTypeId, reward), _needKillEnemyCount(needKillEnemyCount) {}

void EliminateEnemiesTask::InitTaskData() {
    Listen<EnemyDeathEventArgs>([this](EnemyDeathEventArgs& e) { OnEnemyDieEvent(e); });
}

void EliminateEnemiesTask::OnEnemyDieEvent(const EnemyDeathEventArgs& e) {
    // Stops at equality: with a target of 3, the fourth death leaves the count at 3 and the slot
    // text at 3/3.
    if (_killEnemyCount != _needKillEnemyCount) ++_killEnemyCount;
}

std::string EliminateEnemiesTask::ShowTaskProgress() const {
    return "EliminateEnemies\n" + std::to_string(_killEnemyCount) + "/" + std::to_string(_needKillEnemyCount);
}

void EliminateEnemiesTask::CompleteTask() {
    // With the count at the target, CheckTaskProgress turns true at once and the next death adds
    // nothing.
    _killEnemyCount = _needKillEnemyCount;
    Save();
}

void EliminateEnemiesTask::WriteFields(nlohmann::json& record) const {
    record["_killEnemyCount"] = _killEnemyCount;
    record["_needKillEnemyCount"] = _needKillEnemyCount;
}

bool EliminateEnemiesTask::ReadFields(const nlohmann::json& record) {
    int a = 0, b = 0;
    if (!ReadInt(record, "_killEnemyCount", a) || !ReadInt(record, "_needKillEnemyCount", b)) return false;
    // Neither counter is touched until both fields have been read.
    _killEnemyCount = a;
    _needKillEnemyCount = b;
    return true;
}

} // namespace RunTime
