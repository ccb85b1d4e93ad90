#pragma once
// Collect a number of gems: each pick-up adds its gems while the target is not reached, so the
// count may pass the target by the last pick-up.
#include "GameMain/Scripts/GameTask/GameTaskBase.h"

namespace RunTime {

class TaskCollectGemEventArgs;

class CollectGemsTask : public GameTaskBase {
public:
    CollectGemsTask(std::string key, int taskTypeId, int reward, int needCollectGemCount);

    RunTime::GameTaskType GameTaskType() const override { return RunTime::GameTaskType::CollectGems; }
    void InitTaskData() override;
    bool CheckTaskProgress() const override { return _collectGemCount >= _needCollectGemCount; }
    std::string ShowTaskProgress() const override;
    void CompleteTask() override;

    int Count() const { return _collectGemCount; }
    int Need() const { return _needCollectGemCount; }

protected:
    void WriteFields(nlohmann::json& record) const override;
    bool ReadFields(const nlohmann::json& record) override;

private:
    void OnCollectGemEvent(const TaskCollectGemEventArgs& e);

    int _collectGemCount = 0;
    int _needCollectGemCount = 0;
};

} // namespace RunTime
