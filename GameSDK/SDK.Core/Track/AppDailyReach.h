#pragma once
// Measures how long the app is used today (real seconds of running frames, whatever the game
// speed; a paused app does not count) and raises the track events Daily_reach_10min and
// Daily_reach_15min as the use passes those thresholds. The day is decided when the object is
// created; the timer is saved at each threshold and when the app loses focus, pauses, quits or
// the object is destroyed. One lives on a persistent object made by the SDK's boot sequence.
#include "Engine/Scene/Behaviour.h"
#include <optional>
#include <string>
#include <vector>

namespace SDK::Core {

class AppDailyReach : public Engine::Behaviour {
public:
    static constexpr const char* timerKey = "AppDailyReach_Timer";
    static constexpr const char* daterKey = "AppDailyReach_Dater";

    // Creates the one persistent instance (a second call while it lives does nothing).
    static AppDailyReach* Create(std::vector<int> minutes = {10, 15});
    static AppDailyReach* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void DaterCheck();
    bool TimerCheck();
    void TimerSaved();

    // Called by the platform notifications that Awake connects.
    void OnApplicationFocus(bool focused);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    float timer = 0;
    std::vector<int> minutes{10, 15};
    std::optional<std::vector<int>> seconds;
    std::string dater;

private:
    std::vector<int> _listeners;
    bool _paused = false; // counting stops while the app is paused
};

} // namespace SDK::Core
