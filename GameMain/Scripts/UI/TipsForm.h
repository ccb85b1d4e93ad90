#pragma once
// The fading tip: fades in, stays, fades out, runs the callback given at opening and closes. The
// fades run on unscaled time; the stay on game time, so a tip stays up while the game speed is 0.
// The timed-level, shield-enemy and not-enough-gems tips are this one design.
#include "GameMain/Scripts/UI/GUIForm.h"
#include <functional>

namespace RunTime {

class TipsForm : public GUIForm {
public:
    float FadeTime() const { return fadeTime; }
    void SetFadeTime(float seconds) { fadeTime = seconds; }
    float WaitTime() const { return waitTime; }
    void SetWaitTime(float seconds) { waitTime = seconds; }

    // Template fields: fadeTime, waitTime (seconds), and the form base's.
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::Routine Tip();
    void SetAlpha(float alpha);

    float fadeTime = 0.3f;
    float waitTime = 1.5f;
    std::function<void()> _callBack;
};

class LimitedTimeForm : public TipsForm {};
class ShieldTipsForm : public TipsForm {};
class InsufficientDiamondsTipsForm : public TipsForm {};

} // namespace RunTime
