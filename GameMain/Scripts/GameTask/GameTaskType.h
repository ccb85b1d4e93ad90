#pragma once
// The five kinds of running task; the values are the TypeId column of the GameTask table.
namespace RunTime {

enum class GameTaskType : int {
    CompleteLevel = 100,
    FullHealthCompleteLevel = 200,
    CollectGems = 300,
    EliminateEnemies = 400,
    WatchAd = 500,
};

} // namespace RunTime
