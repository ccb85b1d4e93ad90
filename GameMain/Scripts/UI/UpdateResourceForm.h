#pragma once
// The progress of a resource update: a slider and a line of text. Only shown by the updatable
// resource chain, which this product does not run.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <string>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace RunTime {

class UpdateResourceForm : public Engine::Behaviour {
public:
    void SetProgress(float progress, const std::string& description);

    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    Engine::WeakRef<Engine::Text> m_DescriptionText;
    Engine::WeakRef<Engine::Slider> m_ProgressSlider;
};

} // namespace RunTime
