/*
 * Finishes a watch-advertisement task when its event arrives, and writes and reads one flag as the
 * task's saved state.
 */
#include "GameMain/Scripts/GameTask/WatchAdTask.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <nlohmann/json.hpp>

namespace RunTime {

WatchAdTask::WatchAdTask(std::string key, int taskTypeId, int reward)
    : GameTaskBase(std::move(key), taskTypeId, reward) {}

void WatchAdTask::InitTaskData() {
    // The handler captures this, so the subscription must not outlive the task.
    Listen<TaskWatchAdEventArgs>([this](TaskWatchAdEventArgs& e) { OnNotifyEvent(e); });
}

void WatchAdTask::OnNotifyEvent(const TaskWatchAdEventArgs&) {
    _isFinish = true;
}

void WatchAdTask::CompleteTask() {
    _isFinish = true;
    Save();
}

void WatchAdTask::WriteFields(nlohmann::json& record) const {
    record["_isFinish"] = _isFinish;
}

bool WatchAdTask::ReadFields(const nlohmann::json& record) {
    return ReadBool(record, "_isFinish", _isFinish);
}

} // namespace RunTime
