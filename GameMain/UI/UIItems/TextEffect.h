#pragma once
// One floating screen message: it pops in, rises a tenth of its parent's height past the centre
// and fades, on unscaled time, then hides and goes back to the text-effect pool.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <string>

namespace Engine {
class Text;
}

namespace RunTime {

class TextEffect : public Engine::Behaviour {
public:
    float showTime = 0.3f;
    float duration = 1.0f;

    void Show(const std::string& content);
    void Hide();
    Engine::Text* text() const { return _text.Get(); }

    void Awake() override;
    bool WantsUpdate() const override { return false; }
    // Template fields: showTime, duration.
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::Routine Play(float h);
    Engine::WeakRef<Engine::Text> _text;
};

} // namespace RunTime
