/*
 * A task kind whose progress is a kill count measured against a target, with listening and saving
 * left to the base class.
 */
#pragma once
// Eliminate a number of enemies: every enemy death counts until the target is reached.
#include "GameMain/Scripts/GameTask/GameTaskBase.h"

namespace RunTime {

class EnemyDeathEventArgs;

class EliminateEnemiesTask : public GameTaskBase {
public:
    EliminateEnemiesTask(std::string key, int taskTypeId, int reward, int needKillEnemyCount);

    // A fixed kind, independent of the taskTypeId given to the constructor, which the base version
    // would cast instead.
    RunTime::GameTaskType GameTaskType() const override { return RunTime::GameTaskType::EliminateEnemies; }
    void InitTaskData() override;
    bool CheckTaskProgress() const override { return _killEnemyCount >= _needKillEnemyCount; }
    std::string ShowTaskProgress() const override;
    void CompleteTask() override;

    int Count() const { return _killEnemyCount; }
    int Need() const { return _needKillEnemyCount; }

protected:
    void WriteFields(nlohmann::json& record) const override;
    // ReadRecord calls this before it takes over the reward, so returning false refuses the whole
    // record.
    bool ReadFields(const nlohmann::json& record) override;

private:
    void OnEnemyDieEvent(const EnemyDeathEventArgs& e);

    // Starts at 0 for a new task; a restored one gets its value from ReadFields.
    int _killEnemyCount = 0;
    int _needKillEnemyCount = 0;
};

} // namespace RunTime
