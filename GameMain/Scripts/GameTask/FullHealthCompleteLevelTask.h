#pragma once
// Pass a level without losing health: done when the player leaves a level at full health.
#include "GameMain/Scripts/GameTask/GameTaskBase.h"

namespace RunTime {

class TaskFullHealthEventArgs;

class FullHealthCompleteLevelTask : public GameTaskBase {
public:
    FullHealthCompleteLevelTask(std::string key, int taskTypeId, int reward);

    RunTime::GameTaskType GameTaskType() const override {
        return RunTime::GameTaskType::FullHealthCompleteLevel;
    }
    void InitTaskData() override;
    bool CheckTaskProgress() const override { return _isFinish; }
    std::string ShowTaskProgress() const override { return "Pass without loss"; }
    void CompleteTask() override;

protected:
    void WriteFields(nlohmann::json& record) const override;
    bool ReadFields(const nlohmann::json& record) override;

private:
    void OnFullHealthEvent(const TaskFullHealthEventArgs& e);

    bool _isFinish = false;
};

} // namespace RunTime
