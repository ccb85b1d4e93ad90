/*
 * Sells skins for gems and lets the player choose which owned one to use. OnInit gathers the
 * RoleItems, pairs them with the skin dictionary and adds the handlers; OnOpen refreshes all of it
 * from the player data. Two ids matter: UserSelectSkinId follows the taps on owned items, and
 * UseSkinId changes only through a purchase or the choose button. _lastRoleItem is the item drawn
 * as selected, and whatever moves the selection has to repaint both the old item and the new one.
 * The unlock button and the shop lead share ClickUnLockCall, so a purchase follows one path.
 */
#include "GameMain/Scripts/UI/ShopForm.h"

#include "Engine/Render/Sprite.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormFit.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameMain/Scripts/UI/RunTime/IconAdSpot.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "QmTools/RunTime/Timer/QmTimer.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

void ShopForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    auto it = fields.find("itemStateSpriteList");
    if (it == fields.end()) return;
    if (!it->is_array()) Engine::UIFields::Fail("ShopForm", "itemStateSpriteList", "a list of sprite paths");
    // A list in the fields replaces the current one as a whole; without the key the current list
    // stays.
    itemStateSpriteList.clear();
    for (auto& path : *it) {
        if (!path.is_string())
            Engine::UIFields::Fail("ShopForm", "itemStateSpriteList", "a list of sprite paths");
        Engine::AssetError err;
        auto sprite = Engine::Sprite::Load(path.get<std::string>(), &err);
        // A sprite that cannot be loaded stops the form from being read, since dropping it would
        // shift the later ones to the wrong state.
        if (!sprite) throw std::invalid_argument("ShopForm.itemStateSpriteList: " + err.message);
        itemStateSpriteList.push_back(sprite);
    }
}

void ShopForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    auto& data = GameData::persistentData();
    data.UserSelectSkinId = data.UseSkinId();
    gemCount_Text = FormNodes::Find<Engine::Text>(transform(), "gemCount_Text");
    ticketCount_Text = FormNodes::Find<Engine::Text>(transform(), "ticketCount_Text");
    exit_Btn = FormNodes::Find<CusButton>(transform(), "exit_Btn");
    unLock_Btn = FormNodes::Find<CusButton>(transform(), "unLock_Btn");
    choose_Btn = FormNodes::Find<CusButton>(transform(), "choose_Btn");
    gemPercentage_Text = FormNodes::Find<Engine::Text>(transform(), "gemPercentage_Text");
    guidImg = FormNodes::Node(transform(), "guidImg");
    // The order found here decides both which skin an item shows and which skin is sold first.
    for (RoleItem* item : gameObject()->GetComponentsInChildren<RoleItem>(true))
        _roleItemsList.emplace_back(item);
    // Handlers are added on this call alone; OnOpen fills with false, as adding them on every
    // opening would make one tap run several times.
    Fill(true);
    FitItems();
    FormNodes::OnClick(exit_Btn.Get(), [this] { OnClick_Exit(); });
    FormNodes::OnClick(unLock_Btn.Get(), [this] { OnClick_UnLock(); });
    FormNodes::OnClick(choose_Btn.Get(), [this] { OnClick_Choose(); });
    Engine::WeakRef<ShopForm> self(this);
    // A reward can arrive while the shop is open, and ShowGems then updates the count and may
    // enable the unlock button.
    _rewardListener = SDK::Runtime::SDKManager::OnQuarnRewarded().Register([self](int) {
        if (auto* shop = self.Get()) shop->ShowGems();
    });
}

void ShopForm::OnDestroy() {
    // The registration lives outside the form, so it is withdrawn before the form goes away.
    if (_rewardListener) _rewardListener->UnRegister();
    _rewardListener.reset();
    GUIForm::OnDestroy();
}

void ShopForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    auto& data = GameData::persistentData();
    // Every opening starts from the skin in use, so a skin bought last time stays selected.
    data.UserSelectSkinId = data.UseSkinId();
    if (data.NeedShopLead())
        if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::LeadForm, ShopLead());
    if (ticketCount_Text) ticketCount_Text->SetText(std::to_string(data.Ticket()));
    ShowGems();
    // Runs after the selection is reset: Init repaints every filled item, which clears the mark of
    // a skin that was tapped but not chosen last time.
    Fill(false);
    // The card's usual place lies on the first heroes.
    IconAdSpot::Take(*this);
}

void ShopForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    if (_blink) _blink->StopTimer();
    _blink.reset();
    // Stopping the blink may catch the button in its hidden phase, so it is shown again for the
    // next opening.
    if (unLock_Btn) unLock_Btn->gameObject()->SetActive(true);
    IconAdSpot::Release(*this);
    GUIForm::OnClose(isShutdown, userData);
}

LeadForm::LeadData ShopForm::ShopLead() {
    LeadForm::LeadData d;
    d.maskPos = Engine::Vector3(208, -491, 0);
    d.maskRect = Engine::Vector2(414, 174);
    d.fingerPos = Engine::Vector3(184, -574, 0);
    d.textPos = Engine::Vector3(0, -343, 0);
    // The overlay fits the box to the text.
    d.textRect = Engine::Vector2(0, 0);
    d.textContent = LeadText;
    Engine::WeakRef<ShopForm> self(this);
    // The lead is a form of its own and may outlive the shop, so its callback holds the shop
    // weakly.
    d.callBack = [self] {
        if (auto* shop = self.Get()) shop->GuidClickCall();
    };
    d.objTest = guidImg;
    return d;
}

void ShopForm::FitItems() {
    auto* items = FormNodes::Find<Engine::RectTransform>(transform(), "Items");
    auto* title = FormNodes::Find<Engine::RectTransform>(transform(), "Title");
    auto* spot = FormNodes::Find<Engine::RectTransform>(transform(), IconAdSpot::NodeName);
    auto* buttons = FormNodes::Find<Engine::RectTransform>(transform(), "choose_Btn");
    // The spot is the one optional part. A button height of 0 would make the division below fail.
    if (!items || !title || !buttons || _roleItemsList.empty() || buttons->rect().height <= 0) return;
    // Converts layout units to screen units: a button 100 units high that covers 50 on screen
    // gives 0.5, and a gap of 20 units becomes 10.
    float unit = buttons->screenRect().height / buttons->rect().height;
    float top = title->screenRect().yMin();
    // Screen y grows upwards here, so the smaller yMin is the lower edge, and the grid starts
    // below both the title and the spot.
    if (spot) top = std::min(top, spot->screenRect().yMin());
    // The grid: every item's rectangle together.
    Engine::Rect grid;
    bool any = false;
    for (auto& ref : _roleItemsList) {
        auto* item = ref ? Engine::RectTransform::Of(ref->gameObject()) : nullptr;
        if (!item) continue;
        Engine::Rect r = item->screenRect();
        // Grows the rectangle to hold both: x from 0 to 100 joined with x from 120 to 220 gives x
        // from 0 to 220. The first item is taken as it is, because an empty starting rectangle
        // would pull in its own corner.
        if (any) {
            float x0 = std::min(grid.xMin(), r.xMin()), y0 = std::min(grid.yMin(), r.yMin());
            r = Engine::Rect(x0, y0, std::max(grid.xMax(), r.xMax()) - x0,
                             std::max(grid.yMax(), r.yMax()) - y0);
        }
        grid = r;
        any = true;
    }
    if (!any) return;
    // The heroes keep to the header at the top; the buttons stay at the centre, where the shop
    // lead points, with its line above them.
    FormFit::Between(*items, grid, top - ItemsGap * unit, buttons->screenRect().yMax() + LeadLineRoom * unit);
}

bool ShopForm::AllOwned() const {
    auto& data = GameData::persistentData();
    for (auto& [id, skin] : GameData::transientData().PlaySkinDic)
        if (!data.HasSkin(id)) return false;
    // With no skins loaded the answer is also true, which keeps the unlock button disabled.
    return true;
}

void ShopForm::ShowGems() {
    auto& data = GameData::persistentData();
    int gems = data.Gem(), price = data.BuyNewSkinNeedGem();
    if (gemCount_Text) gemCount_Text->SetText(std::to_string(gems));
    if (gemPercentage_Text) gemPercentage_Text->SetText(std::to_string(gems) + " / " + std::to_string(price));
    if (unLock_Btn)
        unLock_Btn->SetState(gems < price || AllOwned() ? BtnState::NoInteraction : BtnState::Interactive);
}

void ShopForm::Fill(bool addHandlers) {
    auto& data = GameData::persistentData();
    index = 0;
    for (auto& [id, skin] : GameData::transientData().PlaySkinDic) {
        // Surplus skins are not shown. Surplus items are never given a skin, so their id stays at
        // -1 and the purchase passes over them.
        if (index >= static_cast<int>(_roleItemsList.size())) break;
        RoleItem* item = _roleItemsList[static_cast<std::size_t>(index)].Get();
        if (item) {
            item->Init(id, skin, itemStateSpriteList);
            if (addHandlers)
                item->AddOnClick([this](RoleItem* it, bool blocked) { ItemOnclick(it, blocked); });
            // Keeps the selection mark on the item whose background Init has just drawn as in use.
            if (id == data.UseSkinId()) _lastRoleItem = item;
        }
        // Counts a destroyed item too, so the items after it keep their skins.
        ++index;
    }
}

void ShopForm::ItemOnclick(RoleItem* item, bool blocked) {
    if (!item) return;
    if (blocked) {
        // A locked item is not sold from here; the tap opens a tip and leaves the selection alone.
        if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::InsufficientDiamondsTipsForm);
        return;
    }
    auto& data = GameData::persistentData();
    if (!data.HasSkin(item->SkinId())) {
        // Points at the unlock button: hidden and shown twice, on real time.
        if (_blink) _blink->StopTimer();
        Engine::WeakRef<CusButton> button = unLock_Btn;
        auto show = [button](bool on) {
            return [button, on] {
                if (auto* b = button.Get()) b->gameObject()->SetActive(on);
            };
        };
        // The two callbacks take turns over an even number of steps, so the run ends with the
        // button shown.
        _blink = QmTools::Timer::QmTimerManager::CreateTimerTask(0.3, 4, {show(false), show(true)}, this);
        return;
    }
    // The old item goes back to the owned look. Tapping the selected item again must not do this,
    // hence the comparison.
    if (RoleItem* last = _lastRoleItem.Get(); last && last != item && itemStateSpriteList.size() > 1)
        last->ChangeSpirte(itemStateSpriteList[1]);
    if (!itemStateSpriteList.empty()) item->ChangeSpirte(itemStateSpriteList[0]);
    _lastRoleItem = item;
    // This is only a selection; the skin in use changes when the choose button calls SelectSkin.
    data.UserSelectSkinId = item->SkinId();
}

void ShopForm::OnClick_UnLock() {
    if (unLock_Btn && unLock_Btn->State() == BtnState::NoInteraction) return;
    ClickUnLockCall();
}

void ShopForm::ClickUnLockCall() {
    auto& data = GameData::persistentData();
    int price = data.BuyNewSkinNeedGem();
    // Checked here as well as in the button's state, because the shop lead calls this method
    // without going through the button.
    if (data.Gem() < price) return;
    RoleItem* next = nullptr;
    for (auto& ref : _roleItemsList)
        if (RoleItem* item = ref.Get(); item && item->SkinId() >= 0 && !data.HasSkin(item->SkinId())) {
            next = item;
            break;
        }
    if (!next) return; // every skin is owned: nothing to sell, nothing taken
    // Gems are taken only once a skin to sell is known. With 3500 gems and a price of 3000, 500
    // remain.
    data.SetGem(data.Gem() - price);
    // Uses the price read at the start, so the amount paid and the rise rest on the same number.
    // The stored value is the price of the next skin.
    data.SetBuyNewSkinNeedGem(price + Constant::Setting::PriceRise);
    data.UpdateSkinState(next->SkinId());
    data.SetUseSkinId(next->SkinId());
    // A bought skin is selected as well as in use, so pressing the choose button afterwards keeps
    // it.
    data.UserSelectSkinId = next->SkinId();
    // Only the lock and the button are changed by this, so the background is set separately below.
    next->UnLock();
    if (!itemStateSpriteList.empty()) next->ChangeSpirte(itemStateSpriteList[0]);
    if (RoleItem* last = _lastRoleItem.Get(); last && last != next && itemStateSpriteList.size() > 1)
        last->ChangeSpirte(itemStateSpriteList[1]);
    _lastRoleItem = next;
    // Has to follow the changes above: it shows the new price and disables the unlock button when
    // the gems left fall short of it.
    ShowGems();
    SoundExtension::PlayUISound(Constant::Sound::GetSkin_UISound);
}

void ShopForm::GuidClickCall() {
    ClickUnLockCall();
    // Cleared whether or not the purchase went through, so the lead is not opened again for a
    // player who was short of gems.
    GameData::persistentData().SetNeedShopLead(false);
}

void ShopForm::SelectSkin() {
    auto& data = GameData::persistentData();
    // The ownership test keeps an unowned id from being put in use.
    if (data.HasSkin(data.UserSelectSkinId)) data.SetUseSkinId(data.UserSelectSkinId);
}

void ShopForm::OnClick_Choose() {
    // The choice is stored before the form closes.
    SelectSkin();
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

void ShopForm::OnClick_Exit() {
    // Leaves without storing the selection: the skin in use stays, and the next OnOpen resets
    // UserSelectSkinId to it.
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
