/*
 * Counts won levels toward a target and keeps both numbers in the stored record. Each success
 * event adds one through the handler set up in InitTaskData, and Listen saves afterwards.
 * CompleteTask changes the count outside any event, so it has to save by itself.
 */
#include "GameMain/Scripts/GameTask/CompleteLevelTask.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <nlohmann/json.hpp>

namespace RunTime {

CompleteLevelTask::CompleteLevelTask(std::string key, int taskTypeId, int reward, int needFinishLevelCount)
    : GameTaskBase(std::move(key), taskTypeId, reward), _needFinishLevelCount(needFinishLevelCount) {}

void CompleteLevelTask::InitTaskData() {
    Listen<GameSuccessEventArgs>([this](GameSuccessEventArgs& e) { OnGameSuccessEvent(e); });
}

void CompleteLevelTask::OnGameSuccessEvent(const GameSuccessEventArgs&) {
    // With no cap the slot text can read 4/3; CheckTaskProgress compares with >= and so stays true
    // past the target.
    ++_finishLevelCount;
}

std::string CompleteLevelTask::ShowTaskProgress() const {
    return "Complete the level\n" + std::to_string(_finishLevelCount) + "/" +
           std::to_string(_needFinishLevelCount);
}

void CompleteLevelTask::CompleteTask() {
    // Also lowers a count that had passed the target: 5 of 3 becomes 3 of 3.
    _finishLevelCount = _needFinishLevelCount;
    Save();
}

void CompleteLevelTask::WriteFields(nlohmann::json& record) const {
    record["_needFinishLevelCount"] = _needFinishLevelCount;
    record["_finishLevelCount"] = _finishLevelCount;
}

bool CompleteLevelTask::ReadFields(const nlohmann::json& record) {
    int a = 0, b = 0;
    if (!ReadInt(record, "_needFinishLevelCount", a) || !ReadInt(record, "_finishLevelCount", b))
        return false;
    // Assigned once both reads have succeeded, so target and count come from the same record or
    // stay as they were.
    _needFinishLevelCount = a;
    _finishLevelCount = b;
    return true;
}

} // namespace RunTime
