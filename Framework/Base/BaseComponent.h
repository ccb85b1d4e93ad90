#pragma once
// The game speed (the engine's time scale). PauseGame remembers the speed and sets 0;
// ResumeGame puts the remembered speed back. Setting a speed while paused ends the pause (the
// explicit speed wins), so a later ResumeGame does not bring back a stale one.
#include "Framework/Base/FrameworkComponent.h"

namespace Framework {

class BaseComponent : public FrameworkComponent {
public:
    float GameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return _paused; }
    bool IsNormalGameSpeed() const { return GameSpeed() == 1.0f; }
    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();

private:
    bool _paused = false;
    float _speedBeforePause = 1.0f;
};

} // namespace Framework
