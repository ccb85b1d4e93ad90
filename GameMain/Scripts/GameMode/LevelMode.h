#pragma once
// The ordinary level: load, build, ready, play. Its player, success and failure serve the timed
// level and the two leads as well.
#include "GameMain/Scripts/GameMode/GameModeBase.h"

namespace RunTime {

class LevelMode : public GameModeBase {
public:
    void InstantiatePlayer(const Framework::UserData& userData) override;
    void RevivePlayer(const Framework::UserData& userData) override;
    void GameSuccess(const Framework::UserData& userData) override;
    void GameFailure(const Framework::UserData& userData) override;

    static constexpr double FailFormDelay = 3.0;

protected:
    void InitFsm(const Framework::UserData& userData) override;
};

} // namespace RunTime
