#pragma once
// One skin of the shop: its preview, its description (child 1) and properties (child 2), a lock
// mark (child 3) while it is not owned, and a background showing its state (in use or selected,
// owned, locked). Its click reports the item and whether it is locked ("blocked"): a locked item's
// button is NoInteraction, whose click still arrives.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace RunTime {

class CusButton;
class PlayerSkinSO;
class SkinSlot;

class RoleItem : public Engine::Behaviour {
public:
    // Background sprites by state: 0 in use or selected, 1 owned, 2 locked.
    using StateSprites = std::vector<std::shared_ptr<Engine::Sprite>>;

    void Init(int skinId, std::shared_ptr<PlayerSkinSO> skin, const StateSprites& sprites);
    void UnLock();
    void ChangeSpirte(const std::shared_ptr<Engine::Sprite>& sprite);
    void AddOnClick(std::function<void(RoleItem*, bool blocked)> onClick);

    int SkinId() const;
    CusButton* Button() const { return _cusBtn.Get(); }
    bool IsLocked() const;

    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    Engine::WeakRef<CusButton> _cusBtn;
    Engine::WeakRef<Engine::Image> _bkImage;
    Engine::WeakRef<Engine::Text> _explainText;
    Engine::WeakRef<Engine::Text> _propertyText;
    Engine::WeakRef<Engine::GameObject> _lock;
    Engine::WeakRef<SkinSlot> _skinSlot;
    bool _set = false;
};

} // namespace RunTime
