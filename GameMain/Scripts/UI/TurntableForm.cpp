/*
 * Runs a prize wheel as a chain of coroutines: a click settles the cost of the spin, StartSpin
 * launches TurnTable, and that awaits the settling, the blink, the payout and the closing in turn.
 * Two flags guard the chain: _spinning is set by StartSpin, and _waitingForAd covers the gap
 * between showing an advertisement and learning its outcome, so that late callbacks neither start
 * a second spin nor free the buttons during one. Opening, closing and starting a spin first stop
 * the coroutines already running on the form.
 */
#include "GameMain/Scripts/UI/TurntableForm.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/TextEffectComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameMain/Scripts/UI/RunTime/GemPayout.h"
#include "GameMain/Scripts/UI/RunTime/IconAdSpot.h"
#include "GameMain/Scripts/UI/RunTime/Reward.h"
#include "GameMain/Scripts/UI/RunTime/SkinPrize.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace RunTime {

namespace {
namespace Snd = Constant::Sound;
constexpr float kSettleTime = 0.72f;
} // namespace

void TurntableForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    Engine::UIFields::Read(fields, "TurntableForm", "spinDuration", spinDuration);
    Engine::UIFields::Read(fields, "TurntableForm", "showTurnTableTime", showTurnTableTime);
    // Without this key the header's default curve stays, which rises from 0 to 1, steep at the
    // start and flat at the end. TurnTable multiplies the curve by the whole turn, so a curve
    // ending at another value would stop the wheel away from the drawn slot and leave the gap to
    // the settling.
    if (auto it = fields.find("totatingCurve"); it != fields.end())
        totatingCurve = Engine::AnimationCurve::FromJson(*it);
}

void TurntableForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    gem_Text = FormNodes::Find<Engine::Text>(transform(), "gem_Text");
    ticket_Text = FormNodes::Find<Engine::Text>(transform(), "ticket_Text");
    exit_Btn = FormNodes::Find<CusButton>(transform(), "exit_Btn");
    freeSpin_Btn = FormNodes::Find<CusButton>(transform(), "freeSpin_Btn");
    turnTable = FormNodes::Node(transform(), "TurnTable");
    if (auto* t = FormNodes::Node(transform(), "hint_Image")) hint_Image = t->gameObject();
    if (auto* t = FormNodes::Node(transform(), "tv_Image")) tv_Image = t->gameObject();
    FormNodes::OnClick(exit_Btn.Get(), [this] { OnClick_Exit(); });
    if (freeSpin_Btn)
        freeSpin_Btn->onClick.AddListener([this](const Framework::UserData&) { Onclick_FreeSpin(); });

    auto* tables = GameEntry::DataTable();
    auto* rows = tables ? tables->GetDataTable<DRReward>() : nullptr;
    Engine::Transform* slots = turnTable && turnTable->childCount() > 0 ? turnTable->GetChild(0) : nullptr;
    // The child index fixes the row: child 3 reads row 135. A child without a Reward is skipped
    // but still uses up its index, so reordering or inserting children changes which prize a slot
    // shows.
    for (int i = 0; slots && i < slots->childCount(); ++i) {
        Reward* slot = slots->GetChild(i)->gameObject()->GetComponent<Reward>();
        if (!slot) continue;
        const DRReward* row = rows ? rows->GetDataRow(i * 45) : nullptr;
        if (!row)
            Engine::Debug::LogWarning("Reward: no row " + std::to_string(i * 45) + " for wheel slot " +
                                      std::to_string(i));
        slot->Init(row);
        allRewardList.emplace_back(slot);
    }

    // The listener lives from OnInit to OnDestroy, so it also runs while the form is closed. The
    // weak reference turns a call after the form is gone into a no-op.
    Engine::WeakRef<TurntableForm> self(this);
    _rewardListener = SDK::Runtime::SDKManager::OnQuarnRewarded().Register([self](int) {
        if (auto* wheel = self.Get()) wheel->ShowGems();
    });
}

void TurntableForm::OnDestroy() {
    if (_rewardListener) _rewardListener->UnRegister();
    _rewardListener.reset();
    GUIForm::OnDestroy();
}

void TurntableForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    // Replaced before ShowGems reads it. Each opening has its own hold, so a payout still using
    // the previous one no longer changes this counter.
    _held = std::make_shared<HeldGems>();
    _spinning = false;
    _waitingForAd = false;
    ShowGems();
    ShowTicket();
    for (auto& ref : allRewardList)
        if (Reward* slot = ref.Get()) {
            slot->UpdateData();
            // A close in the dark half of a blink leaves the slot inactive; this brings it back.
            slot->gameObject()->SetActive(true);
        }
    SetWheelAngle(0);
    SetButtons(true);
    StopAllCoroutines();
    StartCoroutine(OpenTurnTable());
    // The card's usual place lies on the wheel's rim, and the menu's corner on the gem counter
    // as it was.
    IconAdSpot::Take(*this);
}

void TurntableForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    StopAllCoroutines();
    SetPanelScale(0);
    _spinning = false;
    _waitingForAd = false;
    IconAdSpot::Release(*this);
    GUIForm::OnClose(isShutdown, userData);
}

// The balance can already contain gems that the counter should not show yet. With 500 saved and 30
// held it reads 470, and it reaches 500 once the hold is down to 0.
int TurntableForm::ShownGems() const {
    return GameData::persistentData().Gem() - (_held ? _held->gems : 0);
}

void TurntableForm::ShowGems() {
    if (gem_Text) gem_Text->SetText(std::to_string(ShownGems()));
}

void TurntableForm::ShowTicket() {
    int tickets = GameData::persistentData().Ticket();
    if (ticket_Text) ticket_Text->SetText(std::to_string(tickets));
    if (auto* o = hint_Image.Get()) o->SetActive(tickets > 0);
    if (auto* o = tv_Image.Get()) o->SetActive(tickets <= 0);
}

void TurntableForm::SetButtons(bool interactive) {
    BtnState s = interactive ? BtnState::Interactive : BtnState::NoInteraction;
    if (exit_Btn) exit_Btn->SetState(s);
    if (freeSpin_Btn) freeSpin_Btn->SetState(s);
}

float TurntableForm::WheelAngle() const {
    return turnTable ? turnTable->localEulerAngles().z : 0.0f;
}

void TurntableForm::SetWheelAngle(float z) {
    if (turnTable) turnTable->SetLocalEulerAngles(Engine::Vector3(0, 0, z));
}

// Scales the wheel's parent rather than the wheel, so whatever else sits under that node grows and
// shrinks with it, and the rotation is left alone.
void TurntableForm::SetPanelScale(float s) {
    if (Engine::Transform* wheel = turnTable.Get())
        if (Engine::Transform* panel = wheel->parent()) panel->SetLocalScale(Engine::Vector3(s, s, s));
}

void TurntableForm::OnClick_Exit() {
    if (!exit_Btn || exit_Btn->State() != BtnState::Interactive) return;
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

// Builds a list with one entry per unit of weight, so weights 2, 0 and 1 give three entries and
// the first slot wins two times in three. Null slots are skipped, which lets callers pass expired
// references straight through.
Reward* TurntableForm::GetReward(const std::vector<Reward*>& slots) {
    std::vector<Reward*> pool;
    for (Reward* slot : slots)
        for (int i = 0; slot && i < slot->weight; ++i)
            pool.push_back(slot);
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
}

void TurntableForm::Onclick_FreeSpin() {
    if (!freeSpin_Btn || freeSpin_Btn->State() != BtnState::Interactive || _spinning) return;
    std::vector<Reward*> slots;
    for (auto& ref : allRewardList)
        slots.push_back(ref.Get());
    // Only a test that something can be drawn, made before a ticket or an advertisement is spent.
    // The result is dropped; TurnTable makes the draw that counts.
    if (!GetReward(slots)) {
        Engine::Debug::LogError("Lucky wheel: no slot has a positive weight; nothing to draw");
        return;
    }
    auto& data = GameData::persistentData();
    if (data.Ticket() > 0) {
        data.SetTicket(data.Ticket() - 1);
        // Only the number changes here. After the last ticket the hint icon stays up during the
        // spin, until TurnTable calls ShowTicket once the prize is paid.
        if (ticket_Text) ticket_Text->SetText(std::to_string(data.Ticket()));
        SetButtons(false);
        StartSpin();
        return;
    }
    auto* loaded = SDK::Runtime::SDKManager::OnLoadRewardedAd();
    if (!loaded || !loaded->Value()) {
        if (auto* text = GameEntry::TextEffectComponent()) text->ShowText(NoAdText);
        SoundExtension::PlayUISound(Snd::InvalidClicks_UISound);
        return;
    }
    SoundExtension::PlayUISound(Snd::Expenses_UISound);
    SetButtons(false);
    _waitingForAd = true;
    // The form may be destroyed while the advertisement is up, so the callbacks hold it weakly. If
    // the reward comes first it clears _waitingForAd and the close callback then does nothing.
    Engine::WeakRef<TurntableForm> self(this);
    SDK::Runtime::SDKManager::ShowRewardedAd(
        AdPlacement,
        [self] {
            TurntableForm* wheel = self.Get();
            if (!wheel || !wheel->Available() || wheel->_spinning) return;
            wheel->_waitingForAd = false;
            // Locked again because the late check may already have given the buttons back before
            // this reward arrived.
            wheel->SetButtons(false);
            wheel->StartSpin();
        },
        [self] {
            if (auto* wheel = self.Get()) wheel->AdEndedWithoutReward();
        },
        [self] {
            // The reward may be handed over just after the close: look once it has had its turn.
            if (auto* wheel = self.Get(); wheel && wheel->_waitingForAd && wheel->Available())
                wheel->StartCoroutine(wheel->WaitForLateReward());
        });
}

// Gives a reward two frames to arrive after the close. If it comes in time, StartSpin stops this
// coroutine; the flags are tested again in case the failure callback has already dealt with it.
Engine::Routine TurntableForm::WaitForLateReward() {
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    if (_waitingForAd && !_spinning) AdEndedWithoutReward();
}

// Can be reached from both the failure and the close of one advertisement: the first call clears
// the flag, and the second returns at once.
void TurntableForm::AdEndedWithoutReward() {
    if (!_waitingForAd || _spinning) return;
    _waitingForAd = false;
    SetButtons(true);
}

// Spins without looking at tickets, advertisements or _spinning, so the caller must have settled
// those.
void TurntableForm::CallBackSpin() {
    SoundExtension::PlayUISound(Snd::Expenses_UISound);
    SetButtons(false);
    StartSpin();
}

void TurntableForm::StartSpin() {
    StopAllCoroutines();
    _spinning = true;
    StartCoroutine(TurnTable());
}

Engine::Routine TurntableForm::TurnTable() {
    std::vector<Reward*> slots;
    for (auto& ref : allRewardList)
        slots.push_back(ref.Get());
    Reward* prize = GetReward(slots);
    if (!prize) {
        _spinning = false;
        SetButtons(true);
        co_return;
    }
    // The slot could be destroyed while the wheel turns, so it is tested through this reference
    // after the awaits.
    Engine::WeakRef<Reward> prizeRef(prize);
    const float targetAngle = prize->angle;
    const float s = WheelAngle();
    const float R = Engine::Random::Range(11.0f, 22.0f);
    const int k = Engine::Random::Range(3, 5);
    // The start angle cancels out, so the turn ends at the target plus R, 11 to 22 degrees too
    // far, after at least four full turns' worth of travel to the target. From 0 to a target of 90
    // with k = 3 and R = 15 the total is 1545, which leaves the wheel at 105; the settling then
    // turns it back by 15.
    const float total = R + (360.0f - s + targetAngle + static_cast<float>(k) * 360.0f);
    for (float t = 0; t < spinDuration;) {
        // Capped so that the last step evaluates the curve at exactly 1. A duration of 0 skips the
        // loop, and with it the division.
        t = std::min(spinDuration, t + Engine::Time::deltaTime());
        SetWheelAngle(std::fmod(s + totatingCurve.Evaluate(t / spinDuration) * total, 360.0f));
        co_await Engine::NextFrame();
    }
    Engine::Routine settle = SmoothAdjustAngle(targetAngle);
    co_await std::move(settle);

    if (!prizeRef) co_return;
    Engine::WeakRef<Engine::GameObject> slotObject(prize->gameObject());
    if (prize->rewardType == Reward::RewardType::Gem) {
        SoundExtension::PlayUISound(Snd::FinishTask_UISound);
        Engine::Routine blink = Blink(slotObject);
        co_await std::move(blink);
        Engine::WeakRef<TurntableForm> self(this);
        Engine::WeakRef<Engine::Transform> from(prize->GemObj() ? prize->GemObj()->transform()
                                                                : prize->transform());
        Engine::WeakRef<Engine::Transform> to(gem_Text ? gem_Text->transform() : nullptr);
        // Built apart from the co_await: g++ 12 destroys temporaries of an awaited call twice.
        Engine::Routine pay = GemPayout::Pay(prize->gemCount, _held, from, to, nullptr, [self] {
            if (auto* wheel = self.Get()) wheel->ShowGems();
        });
        co_await std::move(pay);
    } else {
        SoundExtension::PlayUISound(Snd::GetSkin_UISound);
        // Granted before the blink, so closing the form during the blink does not lose the skin. A
        // negative id grants nothing, yet the slot still blinks.
        if (prize->skinId >= 0) SkinPrize::Grant(prize->skinId);
        Engine::Routine blink = Blink(slotObject);
        co_await std::move(blink);
        if (Reward* p = prizeRef.Get()) p->InitSkin();
    }
    ShowTicket();
    Engine::Routine close = CloseTurnTable();
    co_await std::move(close);
}

Engine::Routine TurntableForm::SmoothAdjustAngle(float targetAngle) {
    const float a = WheelAngle();
    float target = targetAngle;
    // Takes the short way across zero: from 10 to 350 the difference is 340, so the target becomes
    // -10 and the wheel turns 20 degrees back instead of 340 forward.
    if (target - a > 180.0f) target -= 360.0f;
    for (float e = 0; e < kSettleTime;) {
        e += Engine::Time::deltaTime();
        if (e >= kSettleTime) break;
        SetWheelAngle(a + (target - a) * Engine::Mathf::Clamp01(e));
        co_await Engine::NextFrame();
    }
    // Sets the exact angle, so the resting place does not depend on frame times.
    SetWheelAngle(target);
    co_await Engine::WaitForSeconds(0.3f);
}

// Two rounds of 0.2 seconds off and 0.2 on, 0.8 in all, ending with the slot visible. The
// reference is looked up anew after each wait.
Engine::Routine TurntableForm::Blink(Engine::WeakRef<Engine::GameObject> slot) {
    for (int i = 0; i < 2; ++i) {
        if (auto* o = slot.Get()) o->SetActive(false);
        co_await Engine::WaitForSeconds(0.2f);
        if (auto* o = slot.Get()) o->SetActive(true);
        co_await Engine::WaitForSeconds(0.2f);
    }
}

Engine::Routine TurntableForm::OpenTurnTable() {
    SetPanelScale(0);
    for (float t = 0; t < showTurnTableTime;) {
        t += Engine::Time::deltaTime();
        SetPanelScale(Engine::Mathf::Clamp01(t / showTurnTableTime));
        co_await Engine::NextFrame();
    }
    SetPanelScale(1);
    SoundExtension::PlayUISound(Snd::Pop_UISound);
}

// The prize stays in view for three seconds before the panel shrinks. Closing comes last because
// OnClose stops the form's coroutines, this one included.
Engine::Routine TurntableForm::CloseTurnTable() {
    co_await Engine::WaitForSeconds(3.0f);
    for (float t = 0; t < showTurnTableTime;) {
        t += Engine::Time::deltaTime();
        SetPanelScale(1 - Engine::Mathf::Clamp01(t / showTurnTableTime));
        co_await Engine::NextFrame();
    }
    SetPanelScale(0);
    SoundExtension::PlayUISound(Snd::Pop_UISound);
    SetButtons(true);
    _spinning = false;
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
