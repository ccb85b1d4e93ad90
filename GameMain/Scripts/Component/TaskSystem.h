#pragma once
// The player's three running tasks, one per slot (0, 1 and 2), each of a different kind. Made on
// first use (the menu's first set-up), so tasks count game events only from then on. A slot's
// record is restored from the player settings; a slot whose record cannot be used (unreadable,
// an unknown kind, or a kind another slot already runs) gets a fresh task from the GameTask
// table. Claiming a task (the menu) puts a new one in its slot: the watch-ad task while none
// runs, otherwise a random kind that is not running.
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Framework {
class EventComponent;
class SettingComponent;
} // namespace Framework

namespace RunTime {

class DRGameTask;
class GameTaskBase;

class TaskSystem {
public:
    static constexpr int SlotCount = 3;
    using TaskFactory = std::function<std::shared_ptr<GameTaskBase>(const std::string& key)>;

    // The task system of the running game; made (and Init run) on first use, and made again when
    // the game's framework has been started anew since.
    static TaskSystem& Instance();
    // Forgets the task system (its tasks stop listening); the next Instance makes a new one.
    static void Reset();

    // Slot number to task, walked in slot order; a slot without a task has no entry.
    const std::map<int, std::shared_ptr<GameTaskBase>>& ExecutingTaskDic() const { return _executingTaskDic; }
    // The running task of that kind, or null.
    std::shared_ptr<GameTaskBase> FindTask(int taskTypeId) const;

    // Replaces a claimed task in its slot (same key) and returns the new one, which is saved and
    // listening. Throws when no kind is free, which a validated table rules out.
    std::shared_ptr<GameTaskBase> UpdateTask(const std::shared_ptr<GameTaskBase>& oldTask);

    // A new task of the row's kind under that key, saved at once; null for an unknown TypeId.
    static std::shared_ptr<GameTaskBase> CrateNewTask(const std::string& key, const DRGameTask& dRGameTask);
    // Makes an empty task of a kind (for restoring its record), or nothing for an unknown kind.
    static TaskFactory GetGameTaskType(int gameTaskType);
    // The settings key of a slot: "Setting.{0}TaskType".
    static std::string SlotKey(int slot);

    ~TaskSystem();

private:
    TaskSystem() = default;
    void Init();
    // A slot's stored record as a listening task, or null when it cannot be used.
    std::shared_ptr<GameTaskBase> Restore(int slot, const std::string& record) const;
    bool IsRunning(int taskTypeId) const;
    std::vector<const DRGameTask*> Rows() const;

    std::map<int, std::shared_ptr<GameTaskBase>> _executingTaskDic;
    Engine::WeakRef<Framework::EventComponent> _events;
    Engine::WeakRef<Framework::SettingComponent> _settings;

    static inline std::unique_ptr<TaskSystem> instance;
};

} // namespace RunTime
