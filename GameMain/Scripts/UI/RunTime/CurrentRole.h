#pragma once
// A skin preview: head, body and legs of a player skin as UI images ("Head", "Body", "LeftLeg",
// "RightLeg" under it), the body swaying and the legs stepping on game time once a skin is set.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

namespace Engine {
class Image;
class Transform;
} // namespace Engine

namespace RunTime {

class PlayerSkinSO;

class CurrentRole : public Engine::Behaviour {
public:
    int skinId = 0;
    float rotateSpeed = 10;
    float rotateScope = 2;
    float scaleSpeed = 10;

    void Init(int skinId, const PlayerSkinSO& skin);
    bool IsInitialized() const { return _initialized; }

    void Awake() override;
    void Update() override;
    // Template fields: rotateSpeed, rotateScope, scaleSpeed.
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::WeakRef<Engine::Image> head, body, leftLeg, rightLeg;
    Engine::WeakRef<Engine::Transform> _body, _leftLeg, _rightLeg;
    float _originAngle = 0;
    bool _initialized = false;
};

} // namespace RunTime
