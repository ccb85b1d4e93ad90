/*
 * Moves the level's gems into the saved balance, multiplied when a rewarded ad pays out. Opening
 * loads the amount and starts the needle; either button then stops it and sets _bSelect, so one
 * choice counts per opening, and the path leads to StartCountUp, at once or from an ad callback.
 * CountUp pays the gems in small parts, looks at the keys held and closes the form. _opening
 * changes at opening and at closing, which lets an ad callback tell whether it still belongs to
 * the form on screen.
 */
#include "GameMain/Scripts/UI/SuccessForm.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/GemComponent.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/UIAnimation.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace RunTime {

namespace {
constexpr int kLevelWonSound = 10008;
constexpr int kGemArrivesSound = 10005;
constexpr int kGemsPerIcon = 4;

Engine::Text* TextNamed(Engine::Transform* root, const char* name) {
    Engine::Transform* t = GUIForm::FindChild(root, name);
    return t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
}
CusButton* ButtonNamed(Engine::Transform* root, const char* name) {
    Engine::Transform* t = GUIForm::FindChild(root, name);
    return t ? t->gameObject()->GetComponent<CusButton>() : nullptr;
}
// Switches the parent, so whatever else hangs under it goes on or off with the node. A missing
// node or one without a parent is left alone.
void SetParentActive(Engine::Transform* t, bool on) {
    if (t && t->parent()) t->parent()->gameObject()->SetActive(on);
}
} // namespace

int SuccessForm::RatioOf(float a) {
    if (a >= -90 && a < -60) return 3;
    if (a >= -60 && a < -21) return 6;
    if (a >= -21 && a < 33.5f) return 2;
    return 5;
}

void SuccessForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    Engine::UIFields::Read(fields, "SuccessForm", "rotatingSpeed", rotatingSpeed);
}

void SuccessForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    Engine::Transform* root = transform();
    gemCount_Text = TextNamed(root, "GemCount");
    ticketCount_Text = TextNamed(root, "TicketCount");
    keyParent = FindChild(root, "KeyParent");
    lightTran = FindChild(root, "Light");
    reward_Text = TextNamed(root, "Reward");
    showReward_Text = TextNamed(root, "ShowReward");
    watchTv_Btn = ButtonNamed(root, "WatchTvBtn");
    pointer = FindChild(root, "Pointer");
    noWatchTv_Btn = ButtonNamed(root, "NoWatchTvBtn");
    startTran = FindChild(root, "StartTran");
    targetTran = FindChild(root, "TargetTran");
    if (watchTv_Btn) watchTv_Btn->onClick.AddListener([this](Framework::UserData) { OnClick_WatchTv(); });
    if (noWatchTv_Btn) noWatchTv_Btn->onClick.AddListener([this](Framework::UserData) { Onclick_NeedNot(); });
    // The listener holds a weak reference to the text and not the form, so a reward after the text
    // is gone changes nothing.
    Engine::WeakRef<Engine::Text> gems = gemCount_Text;
    _quarnRewarded = SDK::Runtime::SDKManager::OnQuarnRewarded().Register([gems](int) {
        if (gems) gems->SetText(std::to_string(GameData::persistentData().Gem()));
    });
}

void SuccessForm::OnDestroy() {
    if (_quarnRewarded) _quarnRewarded->UnRegister();
    _quarnRewarded.reset();
    GUIForm::OnDestroy();
}

void SuccessForm::SetButtons(int state) {
    auto s = static_cast<BtnState>(state);
    if (watchTv_Btn) watchTv_Btn->SetState(s);
    if (noWatchTv_Btn) noWatchTv_Btn->SetState(s);
}

void SuccessForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    ++_opening;
    _bSelect = false;
    auto& saved = GameData::persistentData();
    auto& level = GameData::transientData();
    _gem = level.GemCount;
    _plainGem = _gem;
    saved.SetWinGems(_gem);
    SDK::Runtime::SDKManager::ShowInterstitialAd();
    if (reward_Text) reward_Text->SetText(std::to_string(_gem));
    RefreshGem();
    if (ticketCount_Text) ticketCount_Text->SetText(std::to_string(saved.Ticket()));
    // The level's keys are added before the row is drawn, so the slots below show the new total.
    // With 2 keys, slots 0 and 1 show their first child and the others hide it; with 0 the whole
    // row is hidden.
    saved.SetKey(saved.Key() + level.KeyCount);
    saved.PayWinKeys();
    if (keyParent) {
        keyParent->gameObject()->SetActive(saved.Key() != 0);
        for (int i = 0; i < keyParent->childCount(); ++i) {
            Engine::Transform* slot = keyParent->GetChild(i);
            if (slot->childCount() > 0) slot->GetChild(0)->gameObject()->SetActive(i < saved.Key());
        }
    }
    if (auto* base = GameEntry::Base()) base->SetGameSpeed(0);
    SoundExtension::StopMusic();
    SoundExtension::PlayUISound(kLevelWonSound);
    SetParentActive(lightTran.Get(), true);
    SetParentActive(pointer.Get(), true);
    SetButtons(static_cast<int>(BtnState::Interactive));
    if (noWatchTv_Btn) noWatchTv_Btn->gameObject()->SetActive(true);
    _isRotation = true;
}

void SuccessForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    ++_opening;
    SetParentActive(lightTran.Get(), false);
    SetParentActive(pointer.Get(), false);
    if (noWatchTv_Btn) noWatchTv_Btn->gameObject()->SetActive(false);
    _isRotation = false;
    GUIForm::OnClose(isShutdown, userData);
}

// Brings the angle back to the signed range RatioOf works with: 315 becomes -45, which is the 6X
// band. Without this the whole left half of the swing would fall through to 5.
float SuccessForm::NeedleAngle() const {
    if (!pointer) return 0;
    float z = pointer->localEulerAngles().z; // 0 to 360
    return z > 180 ? z - 360 : z;
}

void SuccessForm::SetNeedleAngle(float angle) {
    if (pointer) pointer->SetLocalEulerAngles(Engine::Vector3(0, 0, angle));
    int ratio = RatioOf(angle);
    // The label is rewritten only when the needle enters another band, not each frame. _lastRatio
    // starts at 0, which RatioOf does not return, so the first call writes the text.
    if (ratio != _lastRatio) {
        _lastRatio = ratio;
        if (showReward_Text) showReward_Text->SetText("Collect " + std::to_string(ratio) + "X");
    }
}

void SuccessForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GUIForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (lightTran) lightTran->Rotate(Engine::Vector3(0, 0, 60.0f * Engine::Time::unscaledDeltaTime()));
    // The sine swings the needle between -90 and 90 degrees. At a rotatingSpeed of 4 a full swing
    // takes 2 pi / 4, about 1.57 real seconds.
    if (_isRotation) SetNeedleAngle(90.0f * std::sin(Engine::Time::unscaledTime() * rotatingSpeed));
}

void SuccessForm::OnClick_WatchTv() {
    if (_bSelect) return;
    _isRotation = false;
    // The ratio is read from the needle after it has stopped, so the player gets the band it is
    // seen in.
    int ratio = RatioOf(NeedleAngle());
    SetButtons(static_cast<int>(BtnState::NoInteraction));
    const auto* loaded = SDK::Runtime::SDKManager::OnLoadRewardedAd();
    _bSelect = true;
    if (!loaded || !loaded->Value()) {
        // No ad to show: the plain amount, rather than a form with both buttons dead.
        StartCountUp();
        return;
    }
    // The product is set before the ad runs and taken back if no reward comes: 12 gems at 6X
    // become 72, and the plain path returns to 12.
    _plainGem = _gem;
    _gem *= ratio;
    int opening = _opening;
    // Shared by the callbacks below: once the reward has come, a later plain callback must not
    // restart the count with the smaller amount.
    auto rewarded = std::make_shared<bool>(false);
    auto plain = [this, opening, rewarded] {
        if (*rewarded || opening != _opening || !Available()) return;
        _gem = _plainGem;
        StopAllCoroutines();
        StartCountUp();
    };
    SDK::Runtime::SDKManager::ShowRewardedAd(
        "DoubleMoney",
        [this, opening, rewarded] {
            *rewarded = true;
            if (opening == _opening && Available()) AdCallBack();
        },
        plain, plain);
}

void SuccessForm::Onclick_NeedNot() {
    if (_bSelect) return;
    _bSelect = true;
    _isRotation = false;
    SetButtons(static_cast<int>(BtnState::NoInteraction));
    StopAllCoroutines();
    StartCountUp();
}

void SuccessForm::AdCallBack() {
    try {
        StopAllCoroutines();
        StartCountUp();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("e:") + e.what());
    }
}

// SetWinGems gets the full amount before the count, and PayWinGems gets each part as it reaches
// the balance, so the parts must add up to the whole. For 10 gems they are 4, 4 and 2.
void SuccessForm::StartCountUp() {
    GameData::persistentData().SetWinGems(_gem);
    StartCoroutine(CountUp());
}

void SuccessForm::RefreshGem() {
    if (gemCount_Text) gemCount_Text->SetText(std::to_string(GameData::persistentData().Gem()));
}

Engine::Routine SuccessForm::CountUp() {
    Engine::WeakRef<Engine::Text> gems = gemCount_Text;
    // The loop lowers _gem for the display, so the total is kept apart for the loop bound and the
    // remainder.
    int units = _gem;
    for (int i = 1; i <= units; ++i) {
        _gem -= 1;
        if (reward_Text) reward_Text->SetText(std::to_string(_gem));
        // Only every fourth gem reaches the frame wait below, so the shown amount drops by 4 per
        // frame.
        if (i % kGemsPerIcon != 0) continue;
        // Captures the text and not the form, so the payment does not depend on the form still
        // being open. It reads the balance when it runs, so payments may come in any order.
        auto arrive = [gems] {
            auto& saved = GameData::persistentData();
            saved.SetGem(saved.Gem() + kGemsPerIcon);
            saved.PayWinGems(kGemsPerIcon);
            if (gems) gems->SetText(std::to_string(saved.Gem()));
            SoundExtension::PlayUISound(kGemArrivesSound);
        };
        // Without the gem component or either end of the flight, the same payment is made on the
        // spot.
        auto* fly = GameEntry::GemComponent();
        if (fly && startTran && targetTran)
            fly->ShowGemItem(startTran->position(), targetTran->position(), arrive);
        else
            arrive();
        co_await Engine::NextFrame();
    }
    // What no icon carried is paid at the end, so the whole amount arrives.
    if (int rest = units % kGemsPerIcon; rest > 0) {
        auto& saved = GameData::persistentData();
        saved.SetGem(saved.Gem() + rest);
        saved.PayWinGems(rest);
        RefreshGem();
    }
    // Waits here must use real time: with the game speed at 0, a wait on game time would not end.
    co_await Engine::WaitForSecondsRealtime(2.0f);
    // The test is on all keys held, not just this level's. They are not spent here; the treasure
    // form takes them when it opens.
    if (GameData::persistentData().Key() >= 3) {
        auto* animation = keyParent ? keyParent->gameObject()->GetComponent<UIAnimation>() : nullptr;
        if (animation) animation->SetEnabled(false);
        // Blinks the key row three times, 0.2 seconds off and 0.2 on, with its animation disabled
        // meanwhile. The row is looked up again in each round because it may be gone after a wait.
        for (int i = 0; i < 3 && keyParent; ++i) {
            keyParent->gameObject()->SetActive(false);
            co_await Engine::WaitForSecondsRealtime(0.2f);
            keyParent->gameObject()->SetActive(true);
            co_await Engine::WaitForSecondsRealtime(0.2f);
        }
        if (animation) animation->SetEnabled(true);
        if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::TreasureForm);
        co_await Engine::WaitForSecondsRealtime(0.2f);
    } else {
        if (auto* events = GameEntry::Event()) events->Fire(this, GameSuccessEventArgs::Create());
        co_await Engine::WaitForSecondsRealtime(1.0f);
    }
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
