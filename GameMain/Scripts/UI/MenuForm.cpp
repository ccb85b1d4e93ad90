/*
 * Runs the main menu: OnInit binds the nodes and the task slots, OnOpen sets up an opening, and
 * OnResume refreshes what is shown and lets the buttons answer. _canOnclick gates the four menu
 * buttons and is cleared by a press that is acted on, by a claim and by closing. Claims run as
 * coroutines on their slots and are listed in _claims, so that closing the menu can finish them
 * early. The gem display subtracts what _held still holds from the saved balance, so the number
 * climbs as a payout goes on.
 */
#include "GameMain/Scripts/UI/MenuForm.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/TaskSystem.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameTask/GameTaskBase.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormFit.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameMain/Scripts/UI/RunTime/GemPayout.h"
#include "GameMain/Scripts/UI/RunTime/IconAdSpot.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"
#include "GameMain/Scripts/UI/RunTime/TaskSlot.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"

namespace RunTime {

// A claim under way: the task that replaces the claimed one is chosen (and saved) when the claim
// starts, so the same task can never be claimed twice.
struct MenuForm::Claim {
    // Weak, because the claim is shared with a coroutine and may outlast the slot.
    Engine::WeakRef<TaskSlot> slot;
    std::shared_ptr<GameTaskBase> next;
    // True once the slot has been given next; FinishClaims reads it so the change is not made
    // twice.
    bool done = false;
};

namespace {
// Accepts null, so the claim coroutine can pass slot.Get() every frame without a test of its own.
void SetLook(TaskSlot* slot, float alpha, float scale) {
    if (!slot) return;
    if (auto* group = slot->CanvasGroup()) group->SetAlpha(alpha);
    slot->transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
}
} // namespace

void MenuForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    GameStart_Btn = FormNodes::Find<CusButton>(transform(), "GameStart_Btn");
    Setting_Btn = FormNodes::Find<CusButton>(transform(), "Setting_Btn");
    TurnTable_Btn = FormNodes::Find<CusButton>(transform(), "TurnTable_Btn");
    Shop_Btn = FormNodes::Find<CusButton>(transform(), "Shop_Btn");
    unLockProgress_Text = FormNodes::Find<Engine::Text>(transform(), "unLockProgress_Text");
    unLockProgress_Image = FormNodes::Find<Engine::Image>(transform(), "unLockProgress_Image");
    Level_Text = FormNodes::Find<Engine::Text>(transform(), "Level_Text");
    skinSlot = FormNodes::Find<SkinSlot>(transform(), "SkinSlot");
    targetGemTran = FormNodes::Node(transform(), "TargetGem");
    for (TaskSlot* slot : gameObject()->GetComponentsInChildren<TaskSlot>(true))
        taskSlots.emplace_back(slot);

    // 1. The four buttons.
    FormNodes::OnClick(GameStart_Btn.Get(), [this] { OnClick_GameStart(); });
    FormNodes::OnClick(Setting_Btn.Get(), [this] { OnClick_Setting(); });
    FormNodes::OnClick(TurnTable_Btn.Get(), [this] { OnClick_TurnTable(); });
    FormNodes::OnClick(Shop_Btn.Get(), [this] { OnClick_Shop(); });

    // 2. One slot per running task, in slot order; a slot without a task stays hidden.
    std::size_t i = 0;
    for (auto& [slotNumber, task] : TaskSystem::Instance().ExecutingTaskDic()) {
        if (i >= taskSlots.size()) break;
        if (TaskSlot* slot = taskSlots[i++].Get()) {
            slot->Init(task);
            slot->AddListener([this](TaskSlot* s) { OnClick_TaskFinish(s); });
        }
    }
    for (; i < taskSlots.size(); ++i)
        FormNodes::Show(taskSlots[i].Get(), false);
    FitHero();

    // 3. The marker the wheel lead points at.
    aimTransform = FormNodes::Node(transform(), "Image");

    // 4. The wheel lead of the guided flow, while the next skin is out of reach.
    auto& data = GameData::persistentData();
    // The lead is shown once per stage: state 1 becomes 2 here, and state 4 becomes 5 in OnResume.
    // With enough gems for the skin the state stays as it is, so the lead can still come at a
    // later check.
    if (data.ShowTurnTableLeadState == 1 && data.Gem() < data.BuyNewSkinNeedGem()) {
        OpenLeadForm2Round();
        data.ShowTurnTableLeadState = 2;
    }

    // 5. Gems paid by the native icon ad (the saved balance is raised before this runs).
    Engine::WeakRef<MenuForm> self(this);
    // The handler holds the menu weakly and OnDestroy unregisters it, so a reward paid after the
    // menu is gone touches nothing. It listens from OnInit to OnDestroy, not just while the menu
    // is open.
    _rewardListener = SDK::Runtime::SDKManager::OnQuarnRewarded().Register([self](int) {
        if (auto* menu = self.Get())
            menu->UpdateProgress(menu->ShownGems(), GameData::persistentData().BuyNewSkinNeedGem());
    });
}

void MenuForm::OnDestroy() {
    if (_rewardListener) _rewardListener->UnRegister();
    _rewardListener.reset();
    GUIForm::OnDestroy();
}

void MenuForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    // A fresh record for each opening, so gems held by a payout that was cut short no longer lower
    // the shown balance.
    _held = std::make_shared<HeldGems>();
    // The buttons stay shut until OnResume has refreshed the menu.
    _canOnclick = false;
    SDK::Runtime::SDKManager::ShowInterstitialAd();
    SoundExtension::PlayMusic(Constant::Sound::Main_UI_Music);
    // The card's usual place lies on the wheel button when the safe area is short.
    IconAdSpot::Take(*this);
}

void MenuForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    // Goes before the base close, so each slot already shows its next task and its normal look
    // when the form is closed.
    FinishClaims();
    _canOnclick = false;
    IconAdSpot::Release(*this);
    GUIForm::OnClose(isShutdown, userData);
}

void MenuForm::OnResume() {
    GUIForm::OnResume();
    auto& data = GameData::persistentData();
    if (data.ShowTurnTableLeadState == 4 && data.Gem() < data.BuyNewSkinNeedGem()) {
        OpenLeadForm2Round();
        data.ShowTurnTableLeadState = 5;
    }
    if (Level_Text) Level_Text->SetText(std::to_string(data.Level()));
    UpdateProgress(ShownGems(), data.BuyNewSkinNeedGem());
    // A slot in the middle of a claim is skipped, since its coroutine still shows the old task and
    // will change it itself.
    for (auto& slot : taskSlots)
        if (TaskSlot* s = slot.Get(); s && s->GameTask() && !IsClaiming(s)) s->UpdateData();
    ShowSkin();
    _canOnclick = true;
}

void MenuForm::FitHero() {
    auto* hero = FormNodes::Find<Engine::RectTransform>(transform(), "Hero");
    auto* above = FormNodes::Find<Engine::RectTransform>(transform(), "Progress");
    auto* below = FormNodes::Find<Engine::RectTransform>(transform(), "TurnTable_Btn");
    if (!hero || !above || !below) return;
    // The progress keeps to the level number at the top and the buttons to the centre, where the
    // shop lead points; the hero stands between them.
    Engine::Rect h = hero->screenRect();
    // Turns HeroGap from the hero's own units into screen pixels by the ratio of its two heights:
    // a hero 400 units tall that covers 800 pixels gives 5 * 800 / 400 = 10 pixels. A hero without
    // height gets no gap, which avoids a division by zero.
    float gap = hero->rect().height > 0 ? HeroGap * h.height / hero->rect().height : 0;
    FormFit::Between(*hero, h, above->screenRect().yMin() - gap, below->screenRect().yMax() + gap);
}

void MenuForm::ShowSkin() {
    SkinSlot* slot = skinSlot.Get();
    if (!slot) return;
    int use = GameData::persistentData().UseSkinId();
    // A skin already shown is not set up again, except id 0, which goes through every time. An id
    // without an entry in PlaySkinDic leaves the slot as it was.
    if (use == slot->SkinId() && use != 0) return;
    const auto& skins = GameData::transientData().PlaySkinDic;
    auto it = skins.find(use);
    if (it != skins.end() && it->second) slot->InitData(use, it->second);
}

// With 120 gems saved and 30 still held the player sees 90. Before the first opening there is no
// record and the full balance counts.
int MenuForm::ShownGems() const {
    return GameData::persistentData().Gem() - (_held ? _held->gems : 0);
}

void MenuForm::UpdateProgress(int gemCount, int price) {
    if (unLockProgress_Text)
        unLockProgress_Text->SetText(std::to_string(gemCount) + " / " + std::to_string(price));
    if (unLockProgress_Image)
        unLockProgress_Image->SetFillAmount(
            price > 0 ? static_cast<float>(gemCount) / static_cast<float>(price) : 1.0f);
}

void MenuForm::OpenFromMenu(UIFormId formId) {
    _canOnclick = false;
    auto* ui = GameEntry::UI();
    if (!ui || !UIExtension::OpenUIForm(*ui, formId)) _canOnclick = true;
}

// _canOnclick is not set again here, because the menu closes; the next opening's OnResume does
// that. The event goes out before the close, and Available() is asked after it since a handler may
// already have closed the form.
void MenuForm::OnClick_GameStart() {
    if (!_canOnclick) return;
    _canOnclick = false;
    SoundExtension::StopMusic();
    if (auto* events = GameEntry::Event()) events->Fire(this, GameStartEventArgs::Create());
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

void MenuForm::OnClick_Setting() {
    if (_canOnclick) OpenFromMenu(UIFormId::SettingForm);
}

void MenuForm::OnClick_TurnTable() {
    if (_canOnclick) OpenFromMenu(UIFormId::TurnTablForm);
}

void MenuForm::OnClick_Shop() {
    if (_canOnclick) OpenFromMenu(UIFormId::ShopForm);
}

LeadForm::LeadData MenuForm::WheelLead() {
    LeadForm::LeadData d;
    // Without the button the lead falls back to the origin. For a button at (100, -200) the finger
    // goes to (85, -264), by the offsets -15 and -64.
    Engine::Vector3 at = TurnTable_Btn ? TurnTable_Btn->transform()->position() : Engine::Vector3();
    d.maskPos = at;
    d.maskRect = Engine::Vector2(204, 120);
    d.fingerPos = Engine::Vector3(at.x + LeadForm::FingerOffsetX, at.y + LeadForm::FingerOffsetY, at.z);
    d.textPos = LeadTextPos;
    d.textRect = LeadTextRect;
    d.textContent = LeadText;
    d.callBack = [] {
        if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::TurnTablForm);
    };
    d.objTest = aimTransform;
    return d;
}

void MenuForm::OpenLeadForm2Round() {
    // The marker is moved onto the button first, because WheelLead hands it over as objTest, which
    // is used in place of maskPos.
    if (Engine::Transform* aim = aimTransform.Get(); aim && TurnTable_Btn)
        aim->SetPosition(TurnTable_Btn->transform()->position());
    // Opened after the menu itself, so it lies above it.
    if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::LeadForm, WheelLead());
}

bool MenuForm::IsClaiming(const TaskSlot* slot) const {
    for (auto& claim : _claims)
        if (claim->slot.Get() == slot) return true;
    return false;
}

void MenuForm::OnClick_TaskFinish(TaskSlot* slot) {
    if (!slot || !slot->GameTask() || IsClaiming(slot)) return;
    auto claim = std::make_shared<Claim>();
    claim->slot = slot;
    // The claim is listed before its coroutine starts: IsClaiming then turns away a second tap,
    // and GetReward finds the entry it erases at its end.
    claim->next = TaskSystem::Instance().UpdateTask(slot->GameTask());
    _claims.push_back(claim);
    slot->StopAllCoroutines();
    // Started on the slot, not on the menu, so FinishClaims can stop one claim through its slot.
    slot->StartCoroutine(GetReward(slot, claim));
}

Engine::Routine MenuForm::GetReward(Engine::WeakRef<TaskSlot> slot, std::shared_ptr<Claim> claim) {
    _canOnclick = false;
    // Read before the first wait, while the slot still holds the claimed task.
    int amount = slot->GameTask()->Reward();
    const int price = GameData::persistentData().BuyNewSkinNeedGem();
    Engine::WeakRef<MenuForm> self(this);
    // Built apart from the co_await: g++ 12 destroys temporaries of an awaited call twice.
    Engine::Routine pay = GemPayout::Pay(
        amount, _held, slot->StartGemTran(), targetGemTran,
        [slot](int left) {
            if (auto* s = slot.Get()) s->ShowGemText(left);
        },
        [self, price] {
            if (auto* menu = self.Get()) menu->UpdateProgress(menu->ShownGems(), price);
        });
    co_await std::move(pay);
    // Fade the slot out, then grow the next task in.
    for (float r = 0.5f; r > 0; r -= Engine::Time::deltaTime()) {
        SetLook(slot.Get(), 1 - Engine::Mathf::Clamp01(1 - 2 * r), 1);
        co_await Engine::NextFrame();
    }
    SetLook(slot.Get(), 0, 1);
    // No wait lies between this and ChangeTask, so a close sees either both done or neither.
    claim->done = true;
    if (auto* s = slot.Get()) s->ChangeTask(claim->next);
    // The same countdown now drives the scale from 0 to 1 at full alpha: at r = 0.1 it is 0.8.
    for (float r = 0.5f; r > 0; r -= Engine::Time::deltaTime()) {
        SetLook(slot.Get(), 1, Engine::Mathf::Clamp01(1 - 2 * r));
        co_await Engine::NextFrame();
    }
    SetLook(slot.Get(), 1, 1);
    std::erase(_claims, claim);
    // Slots can be claimed side by side, so only the last claim to end opens the buttons again.
    if (_claims.empty()) _canOnclick = true;
}

// Stopping the slot's coroutines first keeps GetReward from erasing entries during this loop. The
// look is reset for every living slot, since a claim may be cut off half faded or half grown.
void MenuForm::FinishClaims() {
    for (auto& claim : _claims) {
        TaskSlot* slot = claim->slot.Get();
        if (!slot) continue;
        slot->StopAllCoroutines();
        if (!claim->done) slot->ChangeTask(claim->next);
        SetLook(slot, 1, 1);
    }
    _claims.clear();
}

} // namespace RunTime
