#pragma once
// The timed level: an ordinary level whose play state counts the level's time down.
#include "GameMain/Scripts/GameMode/LevelMode.h"

namespace RunTime {

class LimitedTimeMode : public LevelMode {
public:
    float totalTime = 0;

protected:
    // The user data is the level's total time in seconds (a float).
    void InitFsm(const Framework::UserData& userData) override;
};

} // namespace RunTime
