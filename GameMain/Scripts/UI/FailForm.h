#pragma once
// The lost level: the game stops (speed 0) and a ring counts down on real time; a rewarded ad
// revives the player, the no-thanks button (shown after 2 s) or the end of the count-down
// reports the loss. Opened by the mode with itself as user data; without a mode it shows its
// template and starts nothing. An ad that closes without a reward, or fails, brings the buttons
// back.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <memory>

namespace Engine {
class Image;
class Text;
class Transform;
} // namespace Engine

namespace QmTools::Timer {
class QmTimer;
}

namespace RunTime {

class CusButton;
class GameModeBase;

class FailForm : public GUIForm {
public:
    static constexpr float NoThanksDelay = 2.0f;

    float CountDownTime() const { return countDownTime; }
    void SetCountDownTime(float seconds) { countDownTime = seconds; }
    float Radius() const { return radius; }
    bool IsCounting() const { return _counting; }

    void OnClick_WatchTv();
    void OnClick_NeetNot();
    void CallBackRevive();

    // Template fields: countDownTime, and the form base's.
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::Routine CountDown();
    void ButtonsBack();

    Engine::WeakRef<Engine::Image> progress;
    Engine::WeakRef<Engine::Transform> point;
    Engine::WeakRef<Engine::Text> time_Text;
    Engine::WeakRef<CusButton> watchTV_Btn, neetNot_Btn;
    float countDownTime = 5;
    float radius = 0;
    GameModeBase* _gameMode = nullptr;
    std::shared_ptr<QmTools::Timer::QmTimer> _noThanksTimer;
    bool _counting = false;
    bool _watching = false;
    int _opening = 0;
};

} // namespace RunTime
