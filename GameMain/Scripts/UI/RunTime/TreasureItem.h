#pragma once
// One chest of the treasure form. Closed it shows its closed picture ("None"); a tap (while its
// button is Interactive) reports it to the form, which hands it a prize: gems ("Gem", with its
// count "GemText"), or a skin ("RoleParent", with its SkinSlot). A skin prize is granted by its id
// at once, whether or not its picture has arrived; a prize that cannot be given (no skin pending,
// or a skin already owned) leaves the chest empty.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <memory>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace RunTime {

class CusButton;
class PlayerSkinSO;
class SkinSlot;

class TreasureItem : public Engine::Behaviour {
public:
    enum class TreasureRewardType { None = 0, Gem = 1, Ticket = 2, Skin = 3 };
    // A skin prize: its id and, once it has arrived, its asset.
    struct SkinReward {
        int skinId = -1;
        std::shared_ptr<PlayerSkinSO> skin;
    };

    void Init();
    void AddListener(std::function<void(TreasureItem*)> callBack);
    void OnClick();
    void UpdateData(int gems);
    void UpdateData(const SkinReward& prize);
    // Shows a skin prize's picture that arrived after the chest was opened.
    void ShowSkin(int skinId, std::shared_ptr<PlayerSkinSO> skin);
    // Counts the gem text down to 0 over the duration (unscaled time).
    void GetReward(float duration);

    TreasureRewardType Type() const { return treasureRewardType; }
    CusButton* Button() const { return cusButton.Get(); }
    int GemCount = 0;
    int TicketCount = 0;
    int SkinID = -1;
    std::shared_ptr<PlayerSkinSO> PlayerSkin;

    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    void ShowOnly(Engine::GameObject* shown);
    Engine::Routine CountDown(float duration);

    TreasureRewardType treasureRewardType = TreasureRewardType::None;
    Engine::WeakRef<Engine::GameObject> none, gem, ticket, roleParent;
    Engine::WeakRef<Engine::Text> gem_Text;
    Engine::WeakRef<SkinSlot> skinSlot;
    std::function<void(TreasureItem*)> _callBack;
    Engine::WeakRef<CusButton> cusButton;
    bool _set = false;
};

} // namespace RunTime
