/*
 * One flag carries the whole state of this task: the event handler or CompleteTask sets it,
 * CheckTaskProgress reports it, and the two field methods carry it to and from the JSON record.
 */
#pragma once
// Watch an advertisement: done when the menu's slot reports a rewarded watch.
#include "GameMain/Scripts/GameTask/GameTaskBase.h"

namespace RunTime {

class TaskWatchAdEventArgs;

class WatchAdTask : public GameTaskBase {
public:
    WatchAdTask(std::string key, int taskTypeId, int reward);

    RunTime::GameTaskType GameTaskType() const override { return RunTime::GameTaskType::WatchAd; }
    void InitTaskData() override;
    bool CheckTaskProgress() const override { return _isFinish; }
    std::string ShowTaskProgress() const override { return "Watch ads"; }
    void CompleteTask() override;

protected:
    void WriteFields(nlohmann::json& record) const override;
    bool ReadFields(const nlohmann::json& record) override;

private:
    void OnNotifyEvent(const TaskWatchAdEventArgs& e);

    // ReadFields hands it over to be filled from a record; otherwise it only goes from false to
    // true.
    bool _isFinish = false;
};

} // namespace RunTime
