#pragma once
// The first loading screen after start-up. It starts the level's build at once (the action given
// at opening), fills its bar to two thirds, waits there until the level's scene is built, holds
// a second, fills the bar, runs the callback the scene-built event brought and closes. It has no
// time-out: without the event it stays up.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <functional>

namespace Engine {
class Image;
}

namespace RunTime {

class LoadingForm : public GUIForm {
public:
    static constexpr float PauseProgress = 66.0f;
    static constexpr float ProgressStep = 0.6f;

    float Progress() const { return _progress; }
    bool IsLoading() const { return isLoading; }

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::Routine Loading();
    void SetFill();

    Engine::WeakRef<Engine::Image> _progressBar;
    bool isLoading = false;
    float _progress = 0;
    std::function<void()> _callBack;
    int _subscription = 0;
};

} // namespace RunTime
