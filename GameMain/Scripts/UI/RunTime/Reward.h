#pragma once
// One slot of the lucky wheel: a gem prize or a skin prize, its draw weight, and the wheel
// rotation (angle) that brings it under the pointer (360 less the slot's own rotation). Child 0
// is the skin picture (with its SkinSlot), child 1 the gem picture, whose child 1 is the count.
// A skin slot always offers the first skin the player does not own and turns into a gem slot once
// every skin is owned.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace RunTime {

class DRReward;
class SkinSlot;

class Reward : public Engine::Behaviour {
public:
    enum class RewardType { Gem = 1, Skin = 2 };

    // With a row, takes its prize and weight; without one keeps them.
    void Init(const DRReward* row);
    // Skin slots: moves on to the first skin not owned, or becomes a gem slot.
    void InitSkin();
    void UpdateData();

    RewardType rewardType = RewardType::Gem;
    int weight = 1;
    int gemCount = 0;
    int skinId = -1;
    float angle = 0;

    Engine::GameObject* GemObj() const { return gemObj.Get(); }
    SkinSlot* Slot() const { return skinSlot.Get(); }

    bool WantsUpdate() const override { return false; }
    // Template fields: rewardType ("Gem", "Skin"), weight, gemCount.
    void Deserialize(const nlohmann::json& fields) override;

private:
    void LoadSkin();

    Engine::WeakRef<Engine::GameObject> skinObj;
    Engine::WeakRef<Engine::GameObject> gemObj;
    Engine::WeakRef<SkinSlot> skinSlot;
    Engine::WeakRef<Engine::Text> gemCount_Text;
};

} // namespace RunTime
