#pragma once
// The fade between levels: fades to black, runs the action given at opening while the screen is
// covered (the old level is torn down, the next one starts building), waits for the level's scene
// to be built, fades back, runs the callback the scene-built event brought and closes. Fades run
// on unscaled time. No time-out: without the event it stays up.
#include "GameMain/Scripts/UI/GUIForm.h"
#include <functional>

namespace RunTime {

class FadeForm : public GUIForm {
public:
    float FadeTime() const { return fadeTime; }
    void SetFadeTime(float seconds) { fadeTime = seconds; }
    bool IsFinish() const { return _isFinish; }

    // Template fields: fadeTime (seconds), and the form base's.
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::Routine Fading();

    float fadeTime = 0.4f;
    std::function<void()> _loadCallBack;
    std::function<void()> _callBack;
    bool _isFinish = false;
    int _subscription = 0;
};

} // namespace RunTime
