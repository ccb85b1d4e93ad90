// The running tasks and their records in the player settings: a fresh save, counting, claims
// that replace a task in its slot, restarts, damaged slots, and the GameTask table's checks.
#include "Framework/DataTable/DataTable.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameTask/CollectGemsTask.h"
#include "GameMain/Scripts/GameTask/EliminateEnemiesTask.h"
#include "GameMain/Scripts/GameTask/GameTaskBase.h"
#include "Meta/MetaFixture.h"
#include <nlohmann/json.hpp>

using namespace RunTime;

namespace {

// Each test starts from an empty data dir, with the game booted and the task system reset, so the
// first use of TaskSystem::Instance() in a test sets up the tasks from whatever the settings hold
// then.
class TaskRecords : public MetaTest::MetaHarness {
protected:
    // Lists kinds in the dictionary's own order, which the tests read as slot order: kinds[1] is
    // slot 1. Going through Instance(), it also creates the task system when none exists yet.
    std::vector<int> Kinds() {
        std::vector<int> out;
        for (auto& [slot, task] : TaskSystem::Instance().ExecutingTaskDic())
            out.push_back(task->TaskTypeId());
        return out;
    }
    // Reads the saved text, not the live task, so it shows what a restart would find. A slot never
    // saved parses as an empty object, and a field missing from it compares as null instead of
    // throwing.
    nlohmann::json Record(int slot) {
        return nlohmann::json::parse(GameEntry::Setting()->GetString(TaskSystem::SlotKey(slot), "{}"));
    }
    // Steps a frame after the event, so the caller's checks see counts and records as they stand
    // once that frame is over.
    void Fire(Framework::GameEventArgs* e) {
        GameEntry::Event()->Fire(nullptr, e);
        Step();
    }
};

TEST_F(TaskRecords, FreshSaveStartsTheFirstThreeKindsEachSavedUnderItsSlot) {
    // This has to come before the Record() checks: it creates the tasks, and with them their
    // records.
    EXPECT_EQ(Kinds(), (std::vector<int>{100, 200, 300}));
    for (int slot = 0; slot < 3; ++slot) {
        auto r = Record(slot);
        EXPECT_EQ(r["_key"], "Setting." + std::to_string(slot) + "TaskType");
        EXPECT_EQ(r["_taksTypeId"], 100 * (slot + 1));
    }
    // Slot 2 holds kind 300, the gem task, whose record carries these two fields.
    EXPECT_EQ(Record(2)["_collectGemCount"], 0);
    EXPECT_EQ(Record(2)["_needCollectGemCount"], 80);
}

TEST_F(TaskRecords, EventsCountAndEveryHeardEventSaves) {
    // Looks the task up by kind, not by slot. It also brings the task system to life before the
    // first event is fired.
    auto gems = std::dynamic_pointer_cast<CollectGemsTask>(TaskSystem::Instance().FindTask(300));
    ASSERT_TRUE(gems);
    for (int i = 0; i < 15; ++i)
        Fire(TaskCollectGemEventArgs::Create(5)); // 75 of 80
    EXPECT_FALSE(gems->CheckTaskProgress());
    Fire(TaskCollectGemEventArgs::Create(6)); // passes the target: 81
    // The count is not cut to the target: 75 + 6 stays 81, and the text shows 81/80.
    EXPECT_EQ(gems->Count(), 81);
    EXPECT_EQ(gems->ShowTaskProgress(), "Collect Gems\n81/80");
    Fire(TaskCollectGemEventArgs::Create(6)); // complete: no more counting
    // Had the last event counted, this would be 87. No Flush() is needed, since the record is
    // rewritten as events are heard.
    EXPECT_EQ(Record(2)["_collectGemCount"], 81);
    Fire(GameSuccessEventArgs::Create());
    Fire(GameSuccessEventArgs::Create());
    EXPECT_EQ(Record(0)["_finishLevelCount"], 2);
    Fire(TaskFullHealthEventArgs::Create());
    EXPECT_EQ(Record(1)["_isFinish"], true);
}

TEST_F(TaskRecords, ClaimsBringTheAdTaskThenARandomFreeKindIntoTheSameSlot) {
    auto& tasks = TaskSystem::Instance();
    // The task in slot 0 has made no progress here; UpdateTask replaces it all the same, so
    // checking that a task is complete is left to the caller.
    auto next = tasks.UpdateTask(tasks.ExecutingTaskDic().at(0));
    EXPECT_EQ(next->TaskTypeId(), 500);
    EXPECT_EQ(next->Key(), TaskSystem::SlotKey(0));
    EXPECT_EQ(Record(0)["_taksTypeId"], 500);
    auto after = tasks.UpdateTask(next);
    // The slots held 500, 200 and 300, so 100 and 400 are the free kinds. The pick is random,
    // hence either is accepted.
    EXPECT_TRUE(after->TaskTypeId() == 100 || after->TaskTypeId() == 400) << after->TaskTypeId();
    EXPECT_EQ(tasks.ExecutingTaskDic().at(0), after);
    // The replaced task no longer hears its event.
    EXPECT_FALSE(next->IsListening());
}

TEST_F(TaskRecords, EnemyTaskStopsAtItsTarget) {
    auto& tasks = TaskSystem::Instance();
    // Kind 500 has to be out of the way first, because the first claim brings the ad task and not
    // a random kind.
    tasks.UpdateTask(tasks.ExecutingTaskDic().at(0));          // the ad task into slot 0
    auto t = tasks.UpdateTask(tasks.ExecutingTaskDic().at(1)); // a free kind: 100 or 400
    // The pick is random, so claims go on until kind 400 turns up. The cap keeps the loop finite;
    // if it runs out, the cast below gives null and the test stops there.
    for (int tries = 0; t->TaskTypeId() != 400 && tries < 20; ++tries)
        t = tasks.UpdateTask(t);
    auto enemies = std::dynamic_pointer_cast<EliminateEnemiesTask>(t);
    ASSERT_TRUE(enemies);
    // Twenty deaths with ids -1 to -20 against a target of 15: the last five must add nothing.
    for (int i = 0; i < 20; ++i)
        Fire(EnemyDeathEventArgs::Create(-1 - i, {}));
    EXPECT_EQ(enemies->Count(), 15);
    EXPECT_TRUE(enemies->CheckTaskProgress());
}

TEST_F(TaskRecords, RestartBringsTasksBackWithTheirCounts) {
    // Tasks count only once the task system exists (the menu's first set-up makes it).
    Fire(TaskCollectGemEventArgs::Create(10));
    TaskSystem::Instance();
    for (int i = 0; i < 3; ++i)
        Fire(TaskCollectGemEventArgs::Create(10));
    // The settings must be on disk before QuietGame() shuts this game down, as the next one reads
    // them from the same data dir.
    Flush();
    QuietGame();
    EXPECT_EQ(Kinds(), (std::vector<int>{100, 200, 300}));
    auto gems = std::dynamic_pointer_cast<CollectGemsTask>(TaskSystem::Instance().FindTask(300));
    ASSERT_TRUE(gems);
    // Three events of 10 make 30; 40 would mean the event fired before the task system existed was
    // counted too.
    EXPECT_EQ(gems->Count(), 30);
}

TEST_F(TaskRecords, BadSlotsGetFreshTasksAndRecordsKeepTheirSlotKey) {
    auto* settings = GameEntry::Setting();
    // A valid record with a key that fits none of the three slots. The reward of 99 and the count
    // of 3 are marks that tell a kept record from a fresh task.
    nlohmann::json moved = {{"_key", "Setting.7TaskType"},
                            {"_reward", 99},
                            {"_taksTypeId", 400},
                            {"_killEnemyCount", 3},
                            {"_needKillEnemyCount", 15}};
    const struct {
        const char* what;
        std::string slot0, slot1, slot2;
    } cases[] = {
        {"unreadable", "{not json", moved.dump(), ""},
        {"unknown kind", R"({"_key":"x","_reward":1,"_taksTypeId":900})", moved.dump(), ""},
        {"second of a kind", "", moved.dump(), moved.dump()},
        {"missing count", R"({"_key":"x","_reward":1,"_taksTypeId":300})", moved.dump(), ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the records of the case before. Reset() must follow the SetString calls, so that
        // Kinds() builds the tasks from these texts instead of returning those already running.
        settings->RemoveAllSettings();
        settings->SetString(TaskSystem::SlotKey(0), c.slot0);
        settings->SetString(TaskSystem::SlotKey(1), c.slot1);
        settings->SetString(TaskSystem::SlotKey(2), c.slot2);
        TaskSystem::Reset();
        auto kinds = Kinds();
        ASSERT_EQ(kinds.size(), 3u);
        // The good record stays in its slot, under that slot's key, with its counts.
        EXPECT_EQ(kinds[1], 400);
        EXPECT_EQ(Record(1)["_key"], TaskSystem::SlotKey(1));
        EXPECT_EQ(Record(1)["_killEnemyCount"], 3);
        EXPECT_EQ(Record(1)["_reward"], 99);
        // Each running kind once.
        std::set<int> unique(kinds.begin(), kinds.end());
        // The set drops repeats, so three entries mean three different kinds. In the "second of a
        // kind" case slot 1 keeps 400 and slot 2 has to get another.
        EXPECT_EQ(unique.size(), 3u);
        EXPECT_EQ(Record(0)["_key"], TaskSystem::SlotKey(0));
    }
}

TEST(TaskTable, EveryKindMustBeThereAndEveryRowAKnownKind) {
    const std::string head = "#\tId\tComment\tTypeId\tReward\tCondition\n";
    const struct {
        const char* what;
        std::string rows;
        const char* error; // empty: accepted
    } cases[] = {
        {"all five",
         "\t1\t\t100\t1\t1\n\t2\t\t200\t1\t1\n\t3\t\t300\t1\t1\n\t4\t\t400\t1\t1\n\t5\t\t500\t1\t1\n", ""},
        {"no ad task", "\t1\t\t100\t1\t1\n\t2\t\t200\t1\t1\n\t3\t\t300\t1\t1\n\t4\t\t400\t1\t1\n",
         "GameTask.txt: GameTask has no row of task kind 500"},
        {"a kind missing", "\t1\t\t100\t1\t1\n\t2\t\t200\t1\t1\n\t3\t\t300\t1\t1\n\t5\t\t500\t1\t1\n",
         "GameTask.txt: GameTask has no row of task kind 400"},
        {"unknown kind", "\t1\t\t100\t1\t1\n\t9\t\t600\t1\t1\n",
         "GameTask.txt:3: TypeId 600 is not a task kind"},
    };
    // The "unknown kind" rows also lack kinds 200 to 500, yet the error expected is the one for
    // 600: a bad row is reported ahead of kinds missing from the whole table.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Framework::DataTable<DRGameTask> table;
        std::string error;
        bool ok = table.ParseData(head + c.rows, "GameTask.txt", &error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << error;
        if (!ok) {
            // rfind from position 0 tests for a prefix, so the message may go on after the
            // expected text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

TEST(RewardTable, WeightsArePositiveAndPrizesKnown) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"\t0\t\t1\t20\t100", ""},
        {"\t45\t\t1\t0\t100", "Reward.txt:1: Weight 0 must be above 0"},
        {"\t90\t\t2\t-3\t0", "Reward.txt:1: Weight -3 must be above 0"},
        {"\t135\t\t3\t5\t0", "Reward.txt:1: RewardType 3 is neither 1 (gems) nor 2 (skin)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        Framework::DataTable<DRReward> table;
        std::string error;
        bool ok = table.ParseData(c.line, "Reward.txt", &error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << error;
        if (!ok) {
            EXPECT_EQ(error, c.error);
        }
    }
}

} // namespace
