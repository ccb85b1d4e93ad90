#pragma once
// The on-screen count-down that warns the player before a timed interstitial: an overlay with a
// bar that runs down and the seconds left. It lives across scene loads and stays hidden until the
// timed interstitial plays it for `Duration` seconds of unscaled time, just before the ad shows.
// The boot sequence makes the one instance (CreatePersistent).
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/Routine.h"
#include "Engine/Scene/WeakRef.h"
#include "GameSDK/SDK.Core/Async/CancellationToken.h"
#include <string>

namespace SDK::ZAds {

class AdsCountDown : public Engine::Behaviour {
public:
    // The overlay's parts: its canvas group's alpha, its slider and its seconds text.
    struct Slider {
        float minValue = 0, maxValue = 1, value = 0;
        bool wholeNumbers = true;
    };

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    float alpha() const { return _alpha; }
    const Slider& slider() const { return _slider; }
    Slider& slider() { return _slider; }
    const std::string& secondText() const { return _second; }

    // Runs the count-down; ends when it has run out, or at once (hidden) when the token is
    // cancelled, which the awaiting routine then sees on its token.
    static Engine::Routine Play(Engine::WeakRef<AdsCountDown> self, Core::CancellationToken token);

    // Makes the one count-down object of the run (kept across scene loads), or returns it.
    static AdsCountDown* CreatePersistent();

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void Draw() const;
    float _alpha = 0;
    Slider _slider;
    std::string _second;
    float _duration = 5;
    int _drawHook = 0;
};

} // namespace SDK::ZAds
