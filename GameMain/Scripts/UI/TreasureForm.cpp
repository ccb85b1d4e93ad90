/*
 * Lets the player spend keys on chests and then collect what they held. Each opening takes a key,
 * draws a prize and moves the chest from _canOnClickList to _collectList. When the keys run out,
 * delayed timers bring up either the collect button or the offer of more keys for an ad.
 * Collecting walks _collectList, pays the prizes and fires the success event. The skin prize loads
 * on its own path and is matched by _skinId, so its picture may come after the chest is opened.
 */
#include "GameMain/Scripts/UI/TreasureForm.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormFit.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameMain/Scripts/UI/RunTime/IconAdSpot.h"
#include "GameMain/Scripts/UI/RunTime/SkinPrize.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"
#include "GameMain/Scripts/UI/RunTime/TreasureItem.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "QmTools/RunTime/Timer/QmTimer.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace RunTime {

namespace {
void ShowButton(CusButton* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
} // namespace

void TreasureForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    Engine::UIFields::Read(fields, "TreasureForm", "duration", duration);
}

void TreasureForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    gem_Text = FormNodes::Find<Engine::Text>(transform(), "gem_Text");
    ticket_Text = FormNodes::Find<Engine::Text>(transform(), "ticket_Text");
    rewardSkin = FormNodes::Find<SkinSlot>(transform(), "rewardSkin");
    keyParent = FormNodes::Node(transform(), "keyParent");
    watchTv_Btn = FormNodes::Find<CusButton>(transform(), "watchTv_Btn");
    noWatchTv_Btn = FormNodes::Find<CusButton>(transform(), "noWatchTv_Btn");
    collect_btn = FormNodes::Find<CusButton>(transform(), "collect_btn");
    lightTran = FormNodes::Node(transform(), "lightTran");
    FormNodes::OnClick(watchTv_Btn.Get(), [this] { OnClick_WatchTv(); });
    FormNodes::OnClick(noWatchTv_Btn.Get(), [this] { Onclick_NeedNot(); });
    FormNodes::OnClick(collect_btn.Get(), [this] { OnClick_Collect(); });
    if (Engine::Transform* boxes = FormNodes::Node(transform(), "Box_bk"))
        for (int i = 0; i < boxes->childCount(); ++i)
            if (auto* chest = boxes->GetChild(i)->gameObject()->GetComponent<TreasureItem>()) {
                chest->AddListener([this](TreasureItem* c) { OnClick_Treasure(c); });
                _treasureItems.emplace_back(chest);
            }
    // Each slot's first child is the key picture. Slots without children are skipped, so _keyObjs
    // holds only what UpdateKey can switch.
    if (Engine::Transform* keys = keyParent.Get())
        for (int i = 0; i < keys->childCount(); ++i)
            if (Engine::Transform* slot = keys->GetChild(i); slot->childCount() > 0)
                _keyObjs.emplace_back(slot->GetChild(0)->gameObject());
    FitChests();
    Engine::WeakRef<TreasureForm> self(this);
    _rewardListener = SDK::Runtime::SDKManager::OnQuarnRewarded().Register([self](int) {
        // While collecting, GetRewardCo writes the gem text itself, so a balance change from
        // outside must not overwrite the running count. The final ShowGems there reads the balance
        // again.
        if (auto* form = self.Get(); form && !form->_collecting)
            form->ShowGems(GameData::persistentData().Gem());
    });
}

void TreasureForm::OnDestroy() {
    if (_rewardListener) _rewardListener->UnRegister();
    _rewardListener.reset();
    StopTimers();
    GUIForm::OnDestroy();
}

void TreasureForm::ShowGems(int gems) {
    if (gem_Text) gem_Text->SetText(std::to_string(gems));
}

void TreasureForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    auto& data = GameData::persistentData();
    _collecting = false;
    ShowGems(data.Gem());
    if (ticket_Text) ticket_Text->SetText(std::to_string(data.Ticket()));
    _keyCount = data.TakeTreasureKeys();
    for (auto& chest : _treasureItems)
        if (TreasureItem* c = chest.Get()) c->Init();
    ShowButton(watchTv_Btn.Get(), false);
    ShowButton(noWatchTv_Btn.Get(), false);
    ShowButton(collect_btn.Get(), false);
    FormNodes::Show(keyParent.Get(), true);
    UpdateKey();
    _collectList.clear();
    // InitSkin can set _skinId to -1, so it must run before the prize list is completed below.
    // Once -1, the value stays and later openings skip the search.
    if (_skinId != -1) InitSkin();
    // Eight gem prizes, with the skin as the ninth when one is left to win. When none is left,
    // another 25 takes its place, so nine openings have a prize either way.
    rewardList = {25, 25, 50, 50, 75, 75, 100, 25};
    if (_skinId == -1) rewardList.push_back(25);
    // A copy: chests leave this list as they are opened, while _treasureItems keeps them for the
    // next opening.
    _canOnClickList = _treasureItems;
    // The card's usual place lies on the prize panel.
    IconAdSpot::Take(*this);
}

void TreasureForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    // A pending timer would otherwise still be held after the form has closed, and the gem count
    // would go on running. The gems of a cut count are already paid.
    StopTimers();
    StopAllCoroutines();
    IconAdSpot::Release(*this);
    GUIForm::OnClose(isShutdown, userData);
}

void TreasureForm::FitChests() {
    auto* chests = FormNodes::Find<Engine::RectTransform>(transform(), "Box_bk");
    auto* prize = FormNodes::Find<Engine::RectTransform>(transform(), "RewardPanel");
    if (!chests || !prize || chests->rect().height <= 0) return;
    // The row under the chests holds the keys, the key offer or the collect, one at a time.
    float rowTop = -1;
    for (const char* name : {"keyParent", "watchTv_Btn", "collect_btn"})
        if (auto* rect = FormNodes::Find<Engine::RectTransform>(transform(), name))
            rowTop = std::max(rowTop, rect->screenRect().yMax());
    if (rowTop < 0) return;
    // The prize panel keeps to the header at the top and the row to the centre.
    Engine::Rect grid = chests->screenRect();
    // Screen units per canvas unit, which turns ChestsGap into screen distance. A grid 400 units
    // high that covers 600 on screen gives 1.5, so a gap of 10 would become 15.
    float unit = grid.height / chests->rect().height;
    FormFit::Between(*chests, grid, prize->screenRect().yMin() - ChestsGap * unit, rowTop + ChestsGap * unit);
}

void TreasureForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GUIForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (Engine::Transform* light = lightTran.Get()) {
        Engine::Vector3 e = light->localEulerAngles();
        light->SetLocalEulerAngles(Engine::Vector3(e.x, e.y, e.z + 30.0f * realElapseSeconds));
    }
}

void TreasureForm::UpdateKey() {
    for (std::size_t i = 0; i < _keyObjs.size(); ++i)
        if (auto* key = _keyObjs[i].Get()) key->SetActive(static_cast<int>(i) < _keyCount);
}

void TreasureForm::InitSkin() {
    auto& data = GameData::persistentData();
    // A skin offered before and still not owned stays the prize, and is loaded again only if its
    // picture is missing. Once owned, it gives way to the first skin not owned.
    if (_skinId >= 0 && !data.HasSkin(_skinId)) {
        if (!_playerSkinSO) LoadSkin();
        return;
    }
    _playerSkinSO.reset();
    _skinId = SkinPrize::FirstUnowned();
    if (_skinId < 0) {
        // Any negative result becomes exactly -1, the value OnOpen tests for.
        _skinId = -1;
        // Every skin is owned: the prize panel shows its other picture instead of a skin.
        if (SkinSlot* slot = rewardSkin.Get()) {
            Engine::Transform* panel = slot->transform()->parent();
            if (panel && panel->childCount() > 2) panel->GetChild(2)->gameObject()->SetActive(true);
            slot->gameObject()->SetActive(false);
        }
        return;
    }
    LoadSkin();
}

// The id travels with the request, so the answer can be compared with the prize of that moment.
// The weak reference covers a form destroyed before the load ends.
void TreasureForm::LoadSkin() {
    Engine::WeakRef<TreasureForm> self(this);
    int id = _skinId;
    SkinPrize::Load(id, [self, id](std::shared_ptr<PlayerSkinSO> skin) {
        if (auto* form = self.Get()) form->LoadAssetSuccess(id, std::move(skin));
    });
}

void TreasureForm::LoadAssetSuccess(int skinId, std::shared_ptr<PlayerSkinSO> skin) {
    // An answer for a skin that is no longer the prize is dropped.
    if (skinId != _skinId) return;
    _playerSkinSO = skin;
    if (rewardSkin) rewardSkin->InitData(skinId, skin);
    // A chest that gave this skin before its picture arrived shows it now.
    for (auto& chest : _collectList)
        if (TreasureItem* c = chest.Get()) c->ShowSkin(skinId, skin);
}

// Runs callBack after the delay only if the form still exists and is available. The timer is kept
// in _timers so that StopTimers can cancel it, including one started from inside another callback.
void TreasureForm::After(double seconds, std::function<void()> callBack) {
    Engine::WeakRef<TreasureForm> self(this);
    _timers.push_back(QmTools::Timer::QmTimerManager::CreateTimerTask(
        seconds, {[self, cb = std::move(callBack)] {
            if (auto* form = self.Get(); form && form->Available()) cb();
        }},
        this));
}

void TreasureForm::StopTimers() {
    for (auto& timer : _timers)
        if (timer) timer->StopTimer();
    _timers.clear();
}

void TreasureForm::OnClick_Treasure(TreasureItem* chest) {
    if (!chest || _keyCount <= 0) {
        // A tap without a key spends nothing and leaves the chest's button ready for later keys.
        if (chest && chest->Button()) chest->Button()->SetState(BtnState::Interactive);
        return;
    }
    --_keyCount;
    _collectList.emplace_back(chest);
    std::erase_if(_canOnClickList,
                  [chest](const Engine::WeakRef<TreasureItem>& c) { return c.Get() == chest; });
    UpdateKey();
    SoundExtension::PlayUISound(Constant::Sound::OpenTreasureBox_UISound);

    auto& data = GameData::persistentData();
    TreasureItem::SkinReward skin{_skinId, _playerSkinSO};
    int gems = 0;
    // While this flag is set, the next chest gives the skin ahead of the gem prizes, and the flag
    // is cleared. Otherwise the skin comes last, when rewardList is empty.
    if (data.FristGetSkin()) {
        data.SetFristGetSkin(false);
        chest->UpdateData(skin);
    } else if (!rewardList.empty()) {
        std::size_t i =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(rewardList.size())));
        gems = rewardList[i];
        // Prizes are drawn without being put back, so each entry is given once per opening of the
        // form: two chests can hold 75, but only one can hold 100.
        rewardList.erase(rewardList.begin() + static_cast<std::ptrdiff_t>(i));
        chest->UpdateData(gems);
    } else {
        chest->UpdateData(skin);
    }
    // The key used and the prize owed are saved with this frame (a skin is owned at once).
    data.OpenTreasureChest(gems);

    if (_keyCount > 0) return;
    // No chest is left, so more keys would be of no use and the collect button comes without an
    // offer.
    if (_canOnClickList.empty()) {
        FormNodes::Show(keyParent.Get(), false);
        After(0.8, [this] { ShowButton(collect_btn.Get(), true); });
        return;
    }
    for (auto& c : _canOnClickList)
        if (TreasureItem* item = c.Get(); item && item->Button())
            item->Button()->SetState(BtnState::NoInteraction);
    // The inner delays start when the outer one ends: the ad button appears 1.2 seconds after the
    // last key is used, the decline button after 2.0.
    After(0.8, [this] {
        FormNodes::Show(keyParent.Get(), false);
        After(0.4, [this] { ShowButton(watchTv_Btn.Get(), true); });
        After(1.2, [this] { ShowButton(noWatchTv_Btn.Get(), true); });
    });
}

void TreasureForm::OnClick_WatchTv() {
    if (_canOnClickList.empty()) {
        Onclick_NeedNot();
        return;
    }
    Engine::WeakRef<TreasureForm> self(this);
    // Only a reward callback is passed, so an ad without a reward leaves the offer as it is. A
    // reward that comes once collecting has begun adds no keys.
    SDK::Runtime::SDKManager::ShowRewardedAd(AdPlacement, [self] {
        if (auto* form = self.Get(); form && form->Available() && !form->_collecting) form->CallBackAddkey();
    });
}

void TreasureForm::CallBackAddkey() {
    // The ad button appears before the decline button, so the latter's timer may still be pending.
    // It must be stopped, or the button would show up again after the offer is gone.
    StopTimers();
    _keyCount += KeysPerAd;
    // The saved keys rise together with _keyCount, because each chest opened later is also
    // reported to the saved data.
    GameData::persistentData().AddTreasureKeys(KeysPerAd);
    UpdateKey();
    for (auto& c : _canOnClickList)
        if (TreasureItem* item = c.Get(); item && item->Button())
            item->Button()->SetState(BtnState::Interactive);
    ShowButton(watchTv_Btn.Get(), false);
    ShowButton(noWatchTv_Btn.Get(), false);
    FormNodes::Show(keyParent.Get(), true);
}

void TreasureForm::Onclick_NeedNot() {
    StopTimers();
    ShowButton(watchTv_Btn.Get(), false);
    ShowButton(noWatchTv_Btn.Get(), false);
    ShowButton(collect_btn.Get(), true);
}

void TreasureForm::OnClick_Collect() {
    if (_collecting) return;
    // Blocks a second tap, which would pay the same chests twice. The next OnOpen clears it.
    _collecting = true;
    ShowButton(collect_btn.Get(), false);
    StopAllCoroutines();
    StartCoroutine(GetRewardCo());
}

Engine::Routine TreasureForm::GetRewardCo() {
    auto& data = GameData::persistentData();
    int total = 0;
    for (auto& ref : _collectList) {
        TreasureItem* chest = ref.Get();
        if (!chest) continue;
        switch (chest->Type()) {
        case TreasureItem::TreasureRewardType::Gem:
            // Gems are only summed here and paid once after the loop, while tickets and skins are
            // handed over inside it.
            total += chest->GemCount;
            chest->GetReward(duration);
            break;
        case TreasureItem::TreasureRewardType::Ticket:
            data.SetTicket(data.Ticket() + chest->TicketCount);
            if (ticket_Text) ticket_Text->SetText(std::to_string(data.Ticket()));
            break;
        case TreasureItem::TreasureRewardType::Skin:
            data.UpdateSkinState(chest->SkinID);
            break;
        case TreasureItem::TreasureRewardType::None:
            break;
        }
    }
    // Paid now, counted up on screen: nothing is lost if the count is cut short.
    const int b = data.Gem();
    data.PayTreasureGems(total);
    for (float t = 0; t < duration; t += Engine::Time::unscaledDeltaTime()) {
        ShowGems(b + static_cast<int>(Engine::Mathf::Clamp01(t / duration) * static_cast<float>(total)));
        SoundExtension::PlayUISound(Constant::Sound::GetGem_UISound, 0.1f);
        co_await Engine::NextFrame();
    }
    ShowGems(data.Gem());
    co_await Engine::WaitForSecondsRealtime(1.0f);
    // This is the event the success form fires itself when fewer than three keys are held, so the
    // win is reported on both paths. The coroutine ends here without closing the form.
    if (auto* events = GameEntry::Event()) events->Fire(this, GameSuccessEventArgs::Create());
}

} // namespace RunTime
