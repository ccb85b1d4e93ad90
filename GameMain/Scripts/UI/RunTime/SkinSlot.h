#pragma once
// The skin preview of the menu, the shop, the lucky wheel and the treasure form: head, body and
// both legs of a player skin as UI images (the children "Head", "Body", "Left Leg" and "Right
// Leg"). Once a skin is set the body and head sway and the legs step, on unscaled time; nothing
// is drawn while no skin is set.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <memory>

namespace Engine {
class Image;
}

namespace RunTime {

class PlayerSkinSO;

class SkinSlot : public Engine::Behaviour {
public:
    int SkinId() const { return skinId; }
    const std::shared_ptr<PlayerSkinSO>& Skin() const { return playerSkinSO; }

    void InitData(int skinId, std::shared_ptr<PlayerSkinSO> skin);
    // Shows the kept skin again (or nothing without one).
    void UpdateImage();

    void Awake() override;
    void Update() override;
    // Template fields: rotateSpeed, rotateScope, scaleSpeed.
    void Deserialize(const nlohmann::json& fields) override;

private:
    void FindParts();

    int skinId = -1;
    std::shared_ptr<PlayerSkinSO> playerSkinSO;
    Engine::WeakRef<Engine::Image> _head, _body, _leftLeg, _rightLeg;
    bool _found = false;
    float _rotateSpeed = 6;
    float _rotateScope = 0.12f;
    float _scaleSpeed = 6;
};

} // namespace RunTime
