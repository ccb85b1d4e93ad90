/*
 * Reads and writes the engine's time scale directly, and remembers the speed a pause has to return
 * to.
 */
#include "Framework/Base/BaseComponent.h"

#include "Engine/Core/Time.h"

namespace Framework {

float BaseComponent::GameSpeed() const {
    return Engine::Time::timeScale();
}

void BaseComponent::SetGameSpeed(float speed) {
    _paused = false;
    Engine::Time::SetTimeScale(speed);
}

void BaseComponent::PauseGame() {
    // A second pause would store 0 as the remembered speed, and ResumeGame would then leave the
    // game stopped.
    if (_paused) return;
    _speedBeforePause = GameSpeed();
    Engine::Time::SetTimeScale(0.0f);
    _paused = true;
}

void BaseComponent::ResumeGame() {
    if (!_paused) return;
    _paused = false;
    Engine::Time::SetTimeScale(_speedBeforePause);
}

void BaseComponent::ResetNormalGameSpeed() {
    SetGameSpeed(1.0f);
}

} // namespace Framework
