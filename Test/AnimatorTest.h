#pragma once
// Developer tool: sets an animator's integer "Value" to stateId when isPlay is ticked, to step
// through an animator's states by hand. Nothing in the game uses it.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

namespace Engine {
class Animator;
}

namespace Test {

class AnimatorTest : public Engine::Behaviour {
public:
    Engine::WeakRef<Engine::Animator> animator;
    int stateId = 0;
    bool isPlay = false;

    void OnEnable() override;
    void Update() override;
    // Hook for an animation event of the clips under test; it has nothing to do.
    void AnimatorCloseEvent() {}
    // Template fields: stateId, isPlay.
    void Deserialize(const nlohmann::json& fields) override;
};

} // namespace Test
