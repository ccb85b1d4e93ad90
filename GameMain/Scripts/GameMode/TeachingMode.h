#pragma once
// The tutorial of level 0: a fixed script of three tap hints around the tutorial guards, ending
// in a won level. It has no failure and no revival.
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include <vector>

namespace Framework {
class EntityLogic;
}

namespace RunTime {

class TeachingMode : public GameModeBase {
public:
    static constexpr const char* TouchHintAssetPath =
        "Assets/GameMain/Entities/CircleEffects/HintEffect.prefab";

    void InstantiatePlayer(const Framework::UserData& userData) override;
    // The tutorial cannot be lost: both throw.
    void RevivePlayer(const Framework::UserData& userData) override;
    void GameSuccess(const Framework::UserData& userData) override;
    void GameFailure(const Framework::UserData& userData) override;

    // The tutorial guards of the group "Enemy", in the group's order.
    static std::vector<Framework::EntityLogic*> NoviceEnemies();
    // A tap hint at pos whose callback runs when the tutorial player reaches it.
    static void ShowTouchHint(const Engine::Vector3& pos, std::function<void()> callBack);
    // A click state that lacks its guard ends the tutorial as won rather than leaving the player
    // with nothing to do.
    void FallBack(const char* state);

protected:
    void InitFsm(const Framework::UserData& userData) override;
};

} // namespace RunTime
