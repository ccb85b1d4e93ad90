#pragma once
// The skin shop: one item per player skin, in the order of the loaded skins. Owned skins can be
// selected and then chosen as the skin in use; the unlock button buys the first skin not yet
// owned for the current price, which then rises by 2000, and makes it the skin in use and the
// selected one. A tap on a locked skin shows the not-enough-gems tip. While the shop lead is
// pending, every opening also opens a guided lead whose tap performs the unlock.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/RunTime/RoleItem.h"
#include "GameSDK/SDK.Core/Observable/IUnRegister.h"
#include <memory>
#include <vector>

namespace QmTools::Timer {
class QmTimer;
}

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace RunTime {

class CusButton;

class ShopForm : public GUIForm {
public:
    static constexpr const char* LeadText = "Use diamonds to get new characters";
    // Canvas units the heroes keep from the header above them, and from the choose and unlock
    // buttons below them (the shop lead writes its line there).
    static constexpr float ItemsGap = 8;
    static constexpr float LeadLineRoom = 132;

    LeadForm::LeadData ShopLead();
    const std::vector<Engine::WeakRef<RoleItem>>& Items() const { return _roleItemsList; }

    void OnClick_Exit();
    void OnClick_Choose();
    void SelectSkin();
    void OnClick_UnLock();
    // Buys the first skin not owned when the gems suffice; nothing when they do not or when every
    // skin is owned.
    void ClickUnLockCall();
    void GuidClickCall();
    void ItemOnclick(RoleItem* item, bool blocked);

    // Template fields: GUIForm's, and itemStateSpriteList (three sprite paths: in use or
    // selected, owned, locked).
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnDestroy() override;

private:
    void Fill(bool addHandlers);
    void FitItems();
    void ShowGems();
    bool AllOwned() const;

    Engine::WeakRef<Engine::Text> gemCount_Text, ticketCount_Text;
    Engine::WeakRef<CusButton> exit_Btn;
    RoleItem::StateSprites itemStateSpriteList;
    Engine::WeakRef<CusButton> unLock_Btn, choose_Btn;
    Engine::WeakRef<Engine::Text> gemPercentage_Text;
    std::vector<Engine::WeakRef<RoleItem>> _roleItemsList;
    int index = 0;
    Engine::WeakRef<RoleItem> _lastRoleItem;
    Engine::WeakRef<Engine::Transform> guidImg;

    std::shared_ptr<QmTools::Timer::QmTimer> _blink;
    SDK::Core::UnRegisterHandle _rewardListener;
};

} // namespace RunTime
