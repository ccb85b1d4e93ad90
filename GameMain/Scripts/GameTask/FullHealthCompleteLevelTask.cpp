/*
 * Keeps the task as a single flag, set by a full-health event or by CompleteTask and stored as the
 * kind's own field.
 */
#include "GameMain/Scripts/GameTask/FullHealthCompleteLevelTask.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <nlohmann/json.hpp>

namespace RunTime {

FullHealthCompleteLevelTask::FullHealthCompleteLevelTask(std::string key, int taskTypeId, int reward)
    : GameTaskBase(std::move(key), taskTypeId, reward) {}

void FullHealthCompleteLevelTask::InitTaskData() {
    Listen<TaskFullHealthEventArgs>([this](TaskFullHealthEventArgs& e) { OnFullHealthEvent(e); });
}

void FullHealthCompleteLevelTask::OnFullHealthEvent(const TaskFullHealthEventArgs&) {
    // The event's arrival is what counts: its contents are not read, and a repeat changes nothing.
    _isFinish = true;
}

void FullHealthCompleteLevelTask::CompleteTask() {
    _isFinish = true;
    Save();
}

void FullHealthCompleteLevelTask::WriteFields(nlohmann::json& record) const {
    record["_isFinish"] = _isFinish;
}

bool FullHealthCompleteLevelTask::ReadFields(const nlohmann::json& record) {
    // Reads straight into the flag, because ReadBool writes to it only when it succeeds.
    return ReadBool(record, "_isFinish", _isFinish);
}

} // namespace RunTime
