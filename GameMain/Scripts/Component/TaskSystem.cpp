/*
 * Fills the task slots and keeps them filled. Instance makes the system and runs Init, which
 * restores stored records and then gives the empty slots new tasks from the table; UpdateTask
 * later swaps a claimed task for another. _executingTaskDic is the shared state: a kind counts as
 * running while its task is in that map, so the order in which tasks enter and leave it decides
 * which kinds are free. A task is saved first and set up with InitTaskData afterwards.
 */
#include "GameMain/Scripts/Component/TaskSystem.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameTask/CollectGemsTask.h"
#include "GameMain/Scripts/GameTask/CompleteLevelTask.h"
#include "GameMain/Scripts/GameTask/EliminateEnemiesTask.h"
#include "GameMain/Scripts/GameTask/FullHealthCompleteLevelTask.h"
#include "GameMain/Scripts/GameTask/WatchAdTask.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

TaskSystem& TaskSystem::Instance() {
    // A test boots the game more than once per process: tasks must hear the live event pool and
    // write to the live settings.
    bool stale = instance && (instance->_events.Get() != GameEntry::Event() ||
                              instance->_settings.Get() != GameEntry::Setting());
    if (!instance || stale) {
        // The constructor is private, so make_unique cannot be used here. When a stale system is
        // replaced, its destructor clears the old tasks before Init makes new ones.
        instance.reset(new TaskSystem());
        instance->_events = GameEntry::Event();
        instance->_settings = GameEntry::Setting();
        instance->Init();
    }
    return *instance;
}

void TaskSystem::Reset() {
    instance.reset();
}

TaskSystem::~TaskSystem() {
    // Tasks are shared and may outlive the map, so they are cleared here rather than left to their
    // own destructors.
    for (auto& [slot, task] : _executingTaskDic)
        task->Clear();
}

std::string TaskSystem::SlotKey(int slot) {
    return Constant::Setting::Format(Constant::Setting::GameTaskName, std::to_string(slot));
}

std::vector<const DRGameTask*> TaskSystem::Rows() const {
    std::vector<const DRGameTask*> out;
    auto* tables = GameEntry::DataTable();
    if (auto* table = tables ? tables->GetDataTable<DRGameTask>() : nullptr)
        for (const DRGameTask* r : table->GetAllDataRows())
            out.push_back(r);
    return out;
}

bool TaskSystem::IsRunning(int taskTypeId) const {
    return FindTask(taskTypeId) != nullptr;
}

std::shared_ptr<GameTaskBase> TaskSystem::FindTask(int taskTypeId) const {
    for (auto& [slot, task] : _executingTaskDic)
        if (task->TaskTypeId() == taskTypeId) return task;
    return nullptr;
}

void TaskSystem::Init() {
    _executingTaskDic.clear();
    auto* settings = GameEntry::Setting();
    // Stored records first, in slot order, so a damaged slot never takes the kind of a good one.
    for (int slot = 0; slot < SlotCount; ++slot) {
        std::string record = settings ? settings->GetString(SlotKey(slot), "") : std::string();
        if (record.empty()) continue;
        if (auto task = Restore(slot, record)) {
            _executingTaskDic[slot] = task;
        } else {
            Engine::Debug::LogWarning("Task record of slot " + std::to_string(slot) +
                                      " cannot be used; the slot gets a new task: " + record);
        }
    }
    const auto rows = Rows();
    // Table order decides: if slot 1 runs CollectGems and slot 0 is empty, slot 0 gets the first
    // row of a kind that is not running. Each new task enters the map before the next slot is
    // tried, which keeps the kinds distinct.
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (_executingTaskDic.count(slot)) continue;
        for (const DRGameTask* row : rows) {
            if (IsRunning(row->TypeId)) continue;
            if (auto task = CrateNewTask(SlotKey(slot), *row)) {
                task->InitTaskData();
                _executingTaskDic[slot] = task;
            }
            break;
        }
    }
}

std::shared_ptr<GameTaskBase> TaskSystem::Restore(int slot, const std::string& record) const {
    // Parsing with exceptions off turns damaged text into a discarded value, so a bad record costs
    // one slot and not the whole set-up.
    nlohmann::json j = nlohmann::json::parse(record, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    // This spelling is the one looked for in stored records; changing it here alone would make
    // them look damaged.
    auto type = j.find("_taksTypeId");
    if (type == j.end() || !type->is_number_integer()) return nullptr;
    int typeId = type->get<int>();
    TaskFactory make = GetGameTaskType(typeId);
    if (!make || IsRunning(typeId)) return nullptr;
    auto task = make(SlotKey(slot));
    if (!task->ReadRecord(j)) return nullptr;
    task->Save();
    task->InitTaskData();
    return task;
}

std::shared_ptr<GameTaskBase> TaskSystem::UpdateTask(const std::shared_ptr<GameTaskBase>& oldTask) {
    if (!oldTask) return nullptr;
    int slot = -1;
    for (auto& [s, task] : _executingTaskDic)
        if (task == oldTask) slot = s;
    std::vector<const DRGameTask*> candidates;
    // The claimed task is still in the map, so its own kind is not a candidate. With one row per
    // kind and CompleteLevel, CollectGems and WatchAd running, claiming WatchAd leaves
    // FullHealthCompleteLevel and EliminateEnemies to draw from.
    for (const DRGameTask* row : Rows())
        if (!IsRunning(row->TypeId)) candidates.push_back(row);
    if (candidates.empty()) throw std::runtime_error("");
    const DRGameTask* chosen = nullptr;
    // This test also counts the claimed task: claiming WatchAd leads to a random other kind, and
    // WatchAd comes back at the next claim.
    if (IsRunning(static_cast<int>(GameTaskType::WatchAd))) {
        chosen = candidates[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    } else {
        for (const DRGameTask* row : candidates)
            if (row->TypeId == static_cast<int>(GameTaskType::WatchAd)) chosen = row;
        if (!chosen) throw std::runtime_error("");
    }
    // The throws above come before anything is changed, so the old task then stays in its slot.
    auto task = CrateNewTask(oldTask->Key(), *chosen);
    task->InitTaskData();
    oldTask->Clear();
    // The slot is still -1 for a task that was not in the map; the new task is then returned
    // without taking a slot.
    if (slot >= 0) _executingTaskDic[slot] = task;
    return task;
}

std::shared_ptr<GameTaskBase> TaskSystem::CrateNewTask(const std::string& key, const DRGameTask& row) {
    std::shared_ptr<GameTaskBase> task;
    switch (static_cast<GameTaskType>(row.TypeId)) {
    case GameTaskType::CompleteLevel:
        task = std::make_shared<CompleteLevelTask>(key, row.TypeId, row.Reward, row.Condition);
        break;
    case GameTaskType::FullHealthCompleteLevel:
        task = std::make_shared<FullHealthCompleteLevelTask>(key, row.TypeId, row.Reward);
        break;
    case GameTaskType::CollectGems:
        task = std::make_shared<CollectGemsTask>(key, row.TypeId, row.Reward, row.Condition);
        break;
    case GameTaskType::EliminateEnemies:
        task = std::make_shared<EliminateEnemiesTask>(key, row.TypeId, row.Reward, row.Condition);
        break;
    case GameTaskType::WatchAd:
        task = std::make_shared<WatchAdTask>(key, row.TypeId, row.Reward);
        break;
    default:
        return nullptr;
    }
    // Saved before it is returned, so the record under this key is already the new task's when the
    // caller sets it up.
    task->Save();
    return task;
}

// Makes the blank task that Restore fills: reward and condition are 0 until ReadRecord has run. A
// new kind needs a case both here and in CrateNewTask, or its saved record could not be restored.
TaskSystem::TaskFactory TaskSystem::GetGameTaskType(int gameTaskType) {
    switch (static_cast<GameTaskType>(gameTaskType)) {
    case GameTaskType::CompleteLevel:
        return [](const std::string& key) { return std::make_shared<CompleteLevelTask>(key, 100, 0, 0); };
    case GameTaskType::FullHealthCompleteLevel:
        return
            [](const std::string& key) { return std::make_shared<FullHealthCompleteLevelTask>(key, 200, 0); };
    case GameTaskType::CollectGems:
        return [](const std::string& key) { return std::make_shared<CollectGemsTask>(key, 300, 0, 0); };
    case GameTaskType::EliminateEnemies:
        return [](const std::string& key) { return std::make_shared<EliminateEnemiesTask>(key, 400, 0, 0); };
    case GameTaskType::WatchAd:
        return [](const std::string& key) { return std::make_shared<WatchAdTask>(key, 500, 0); };
    }
    return nullptr;
}

} // namespace RunTime
