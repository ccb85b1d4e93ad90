#pragma once
// Base of the level banners ("all enemies cleared", "defeat"): a banner fades in on unscaled
// time, then flashes between its white and its green look every 0.2 s of real time, hides and
// runs the callback it was shown with.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

namespace RunTime {

class BannerText : public Engine::Behaviour {
public:
    float showTime = 0.3f;
    int flashCount = 20;
    static constexpr float FlashStep = 0.2f;

    void Show(std::function<void()> callback);

    void Awake() override;
    bool WantsUpdate() const override { return false; }
    // Template fields: showTime, flashCount.
    void Deserialize(const nlohmann::json& fields) override;

protected:
    virtual void ShowLook(bool white) = 0;

private:
    Engine::Routine Play();
    std::function<void()> _callback;
};

} // namespace RunTime
