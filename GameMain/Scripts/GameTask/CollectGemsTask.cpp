/*
 * Counts gems toward a target and turns the count into slot text and a stored record. InitTaskData
 * ties OnCollectGemEvent to the event through Listen, which saves after each one, so the handler
 * only has to change the count. ReadFields restores the target too, which replaces the one given
 * to the constructor.
 */
#include "GameMain/Scripts/GameTask/CollectGemsTask.h"

#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <nlohmann/json.hpp>

namespace RunTime {

CollectGemsTask::CollectGemsTask(std::string key, int taskTypeId, int reward, int needCollectGemCount)
    : GameTaskBase(std::move(key), taskTypeId, reward), _needCollectGemCount(needCollectGemCount) {}

void CollectGemsTask::InitTaskData() {
    Listen<TaskCollectGemEventArgs>([this](TaskCollectGemEventArgs& e) { OnCollectGemEvent(e); });
}

void CollectGemsTask::OnCollectGemEvent(const TaskCollectGemEventArgs& e) {
    // The test looks at the count before the gems are added: with a target of 10, a count of 9 and
    // a pick-up of 3 it becomes 12 and then stays there.
    if (_collectGemCount < _needCollectGemCount) _collectGemCount += e.GemCount;
}

std::string CollectGemsTask::ShowTaskProgress() const {
    return "Collect Gems\n" + std::to_string(_collectGemCount) + "/" + std::to_string(_needCollectGemCount);
}

void CollectGemsTask::CompleteTask() {
    _collectGemCount = _needCollectGemCount;
    Save();
}

void CollectGemsTask::WriteFields(nlohmann::json& record) const {
    record["_collectGemCount"] = _collectGemCount;
    record["_needCollectGemCount"] = _needCollectGemCount;
}

bool CollectGemsTask::ReadFields(const nlohmann::json& record) {
    int a = 0, b = 0;
    // Both values go into locals first, so a bad second field leaves the task as it was.
    if (!ReadInt(record, "_collectGemCount", a) || !ReadInt(record, "_needCollectGemCount", b)) return false;
    _collectGemCount = a;
    _needCollectGemCount = b;
    return true;
}

} // namespace RunTime
