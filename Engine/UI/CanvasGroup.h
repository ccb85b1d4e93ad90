#pragma once
// Fades and gates a whole UI subtree: alpha multiplies down the tree, interactable switches off
// the buttons and sliders below, blocksRaycasts lets pointers through when false.
#include "Engine/Core/Mathf.h"
#include "Engine/Scene/Behaviour.h"

namespace Engine {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

    // Product of the enabled groups from go up to the root, and whether all of them let
    // interaction and raycasts through.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const GameObject* go);

    // Template fields: alpha, interactable, blocksRaycasts.
    void Deserialize(const nlohmann::json& fields) override;
    bool WantsUpdate() const override { return false; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
