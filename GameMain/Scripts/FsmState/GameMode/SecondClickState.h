#pragma once
// The tutorial's second step: the camera glides between the player and the next tutorial guard,
// the guard walks its fixed path, and a tap hint sends the player into the grass; reaching it
// leads on to the third hint.
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/FsmState/GameMode/GameState.h"

namespace RunTime {

class SecondClickState : public GameState {
public:
    static constexpr double NextDelay = 0.2;
    inline static const Engine::Vector3 CameraOffset{24, 64, 0};
    inline static const Engine::Vector3 EnemyTarget{16, 44, 0};
    inline static const Engine::Vector3 HintPos{22, 66, 0};

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;

private:
    GameModeFsm* _fsm = nullptr;
};

} // namespace RunTime
