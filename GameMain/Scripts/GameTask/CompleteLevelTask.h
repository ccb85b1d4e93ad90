/*
 * A task kind with a win count and a target as its own state, which GameTaskBase stores and
 * restores through the WriteFields and ReadFields overrides.
 */
#pragma once
// Complete a number of levels: every win counts, without limit.
#include "GameMain/Scripts/GameTask/GameTaskBase.h"

namespace RunTime {

// A forward declaration is enough here, since the handler takes the event by reference.
class GameSuccessEventArgs;

class CompleteLevelTask : public GameTaskBase {
public:
    CompleteLevelTask(std::string key, int taskTypeId, int reward, int needFinishLevelCount);

    RunTime::GameTaskType GameTaskType() const override { return RunTime::GameTaskType::CompleteLevel; }
    void InitTaskData() override;
    // A target of 0 or less is complete from the start, as the count begins at 0.
    bool CheckTaskProgress() const override { return _finishLevelCount >= _needFinishLevelCount; }
    std::string ShowTaskProgress() const override;
    void CompleteTask() override;

    int Count() const { return _finishLevelCount; }
    int Need() const { return _needFinishLevelCount; }

protected:
    void WriteFields(nlohmann::json& record) const override;
    bool ReadFields(const nlohmann::json& record) override;

private:
    void OnGameSuccessEvent(const GameSuccessEventArgs& e);

    // Stored under a key of the same name; ReadFields refuses a record that lacks it.
    int _needFinishLevelCount = 0;
    int _finishLevelCount = 0;
};

} // namespace RunTime
