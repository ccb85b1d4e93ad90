/*
 * Offers a revive against a countdown. The countdown running out and the no-thanks button both
 * lead to OnClick_NeetNot, which fires the fail event and closes the form; a granted reward leads
 * to CallBackRevive, which revives the player instead. Ad callbacks can arrive late, so they carry
 * the number of the opening they belong to and do nothing when it has changed.
 */
#include "GameMain/Scripts/UI/FailForm.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "QmTools/RunTime/Timer/QmTimer.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

namespace RunTime {

void FailForm::Deserialize(const nlohmann::json& fields) {
    GUIForm::Deserialize(fields);
    Engine::UIFields::Read(fields, "FailForm", "countDownTime", countDownTime);
}

void FailForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    Engine::Transform* root = transform();
    if (auto* t = FindChild(root, "Progress")) progress = t->gameObject()->GetComponent<Engine::Image>();
    point = FindChild(root, "Point");
    if (auto* t = FindChild(root, "Time")) time_Text = t->gameObject()->GetComponent<Engine::Text>();
    if (auto* t = FindChild(root, "WatchTVBtn")) watchTV_Btn = t->gameObject()->GetComponent<CusButton>();
    if (auto* t = FindChild(root, "NeetNotBtn")) neetNot_Btn = t->gameObject()->GetComponent<CusButton>();
    if (watchTV_Btn) watchTV_Btn->onClick.AddListener([this](Framework::UserData) { OnClick_WatchTv(); });
    if (neetNot_Btn) neetNot_Btn->onClick.AddListener([this](Framework::UserData) { OnClick_NeetNot(); });
    auto* ring = progress ? Engine::RectTransform::Of(progress->gameObject()) : nullptr;
    auto* dot = point ? Engine::RectTransform::Of(point->gameObject()) : nullptr;
    // Half the ring's width less a quarter of the dot's: a ring of 200 and a dot of 40 give 100 -
    // 10 = 90.
    radius = (ring ? ring->rect().width / 2 : 0) - (dot ? dot->rect().width / 4 : 0);
}

void FailForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    // Raised on opening and on closing, so a callback from an earlier opening no longer matches.
    ++_opening;
    _watching = false;
    _gameMode = userData.Get<GameModeBase>();
    if (!_gameMode) return;
    SDK::Runtime::SDKManager::ShowInterstitialAd();
    if (time_Text) time_Text->SetText(std::to_string(static_cast<int>(std::ceil(countDownTime))));
    StopAllCoroutines();
    StartCoroutine(CountDown());
    if (watchTV_Btn) {
        watchTV_Btn->gameObject()->SetActive(true);
        watchTV_Btn->SetState(BtnState::Interactive);
    }
    if (neetNot_Btn) neetNot_Btn->gameObject()->SetActive(false);
    // The timer's callback holds a weak reference to the button and not the form, so it does
    // nothing once the button is gone.
    Engine::WeakRef<CusButton> noThanks = neetNot_Btn;
    _noThanksTimer =
        QmTools::Timer::QmTimerManager::CreateTimerTask(NoThanksDelay, {[noThanks] {
                                                            if (noThanks)
                                                                noThanks->gameObject()->SetActive(true);
                                                        }});
    // Stops game time; the countdown goes on because it adds up unscaled time.
    if (auto* base = GameEntry::Base()) base->SetGameSpeed(0);
}

void FailForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    ++_opening;
    _gameMode = nullptr;
    _counting = false;
    _watching = false;
    // Otherwise the timer could show the no-thanks button after the form has closed.
    if (_noThanksTimer) _noThanksTimer->StopTimer();
    _noThanksTimer.reset();
    GUIForm::OnClose(isShutdown, userData);
}

// The dot starts at the top and runs clockwise. With T = 10 and t = 2.5 the ring is a quarter
// full, the angle is pi/2, the dot sits at (radius, 0) and the text shows ceil(7.5) = 8. A time of
// 0 skips the loop and fails at once.
Engine::Routine FailForm::CountDown() {
    _counting = true;
    const float T = countDownTime;
    for (float t = 0; t < T; t += Engine::Time::unscaledDeltaTime()) {
        if (progress) progress->SetFillAmount(t / T);
        float a = 2 * std::numbers::pi_v<float> * t / T;
        if (point) point->SetLocalPosition(Engine::Vector3(std::sin(a) * radius, std::cos(a) * radius, 0));
        if (time_Text) time_Text->SetText(std::to_string(static_cast<int>(std::ceil(T - t))));
        co_await Engine::NextFrame();
    }
    _counting = false;
    if (time_Text) time_Text->SetText("0");
    if (progress) progress->SetFillAmount(1);
    OnClick_NeetNot();
}

void FailForm::OnClick_WatchTv() {
    if (!_gameMode || _watching) return;
    // Stopped before the ad is looked up, so the countdown cannot fail the player during the ad.
    // It is not started again, even when no ad is loaded.
    StopAllCoroutines();
    _counting = false;
    const auto* loaded = SDK::Runtime::SDKManager::OnLoadRewardedAd();
    if (!loaded || !loaded->Value()) return; // the no-thanks button stays the way out
    _watching = true;
    if (watchTV_Btn) watchTV_Btn->SetState(BtnState::NoInteraction);
    int opening = _opening;
    // Shared by the callbacks, which outlive this method. Once the reward is granted, back does
    // nothing; if back comes first, the buttons return and a later reward still revives, as long
    // as the form has not closed.
    auto rewarded = std::make_shared<bool>(false);
    auto back = [this, opening, rewarded] {
        if (!*rewarded && opening == _opening && Available()) ButtonsBack();
    };
    SDK::Runtime::SDKManager::ShowRewardedAd(
        "Revive",
        [this, opening, rewarded] {
            *rewarded = true;
            if (opening == _opening && Available()) CallBackRevive();
        },
        back, back);
}

void FailForm::ButtonsBack() {
    _watching = false;
    if (watchTV_Btn) watchTV_Btn->SetState(BtnState::Interactive);
    if (neetNot_Btn) neetNot_Btn->gameObject()->SetActive(true);
}

void FailForm::CallBackRevive() {
    GameModeBase* mode = _gameMode;
    // Undoes the speed of 0 set at opening before the player is revived.
    if (auto* base = GameEntry::Base()) base->SetGameSpeed(1);
    if (mode) mode->RevivePlayer({});
    // Reviving may already have closed the form.
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

void FailForm::OnClick_NeetNot() {
    // Keeps a form that is no longer open from firing the fail event.
    if (!Available()) return;
    if (auto* events = GameEntry::Event()) events->Fire(this, GameFailEventArgs::Create());
    if (auto* ui = GameEntry::UI()) ui->CloseUIForm(this);
}

} // namespace RunTime
