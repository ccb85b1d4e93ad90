/*
 * Shows one task and turns a click on its button into either a claim or a rewarded advertisement.
 * Init and ChangeTask store a task and UpdateData draws it from the task's own progress, so
 * nothing about completion is kept here. A claim switches the button's interaction off and hands
 * the slot to the callback; the next UpdateData with a task switches it on again. An advertisement
 * that pays fires an event, and the slot redraws once at once and once a frame later.
 */
#include "GameMain/Scripts/UI/RunTime/TaskSlot.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameTask/GameTaskBase.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"

namespace RunTime {

void TaskSlot::Awake() {
    if (_set) return;
    // Init and UpdateData call Awake as well, and without this flag each call would add another
    // click listener.
    _set = true;
    content_Text = FormNodes::Find<Engine::Text>(transform(), "Content");
    btn_Text = FormNodes::Find<Engine::Text>(transform(), "BtnText");
    gem_Text = FormNodes::Find<Engine::Text>(transform(), "GemText");
    customBtn = FormNodes::Find<CusButton>(transform(), "Btn");
    if (auto* t = FormNodes::Node(transform(), "TV")) tv = t->gameObject();
    startGemTran = FormNodes::Node(transform(), "StartGem");
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    if (customBtn) customBtn->onClick.AddListener([this](const Framework::UserData&) { OnClick(); });
}

void TaskSlot::Init(std::shared_ptr<GameTaskBase> task) {
    Awake();
    _gameTask = std::move(task);
    UpdateData();
}

void TaskSlot::AddListener(std::function<void(TaskSlot*)> callback) {
    _callback = std::move(callback);
}

void TaskSlot::ShowGemText(int gems) {
    if (gem_Text) gem_Text->SetText(std::to_string(gems));
}

void TaskSlot::UpdateData() {
    Awake();
    if (!_gameTask) return;
    // Reopens the button that OnClick closed for a claim, so this must not run until the claim is
    // finished.
    if (customBtn) customBtn->SetInteraction(true);
    if (content_Text) content_Text->SetText(_gameTask->ShowTaskProgress());
    ShowGemText(_gameTask->Reward());
    bool complete = _gameTask->CheckTaskProgress();
    if (_gameTask->GameTaskType() == GameTaskType::WatchAd) {
        if (auto* icon = tv.Get()) icon->SetActive(!complete);
        if (btn_Text) btn_Text->SetText(complete ? "receive" : "watch");
        // Unlike other tasks, this one stays clickable while incomplete, because the click is what
        // starts the advertisement.
        if (customBtn) customBtn->SetState(BtnState::Interactive);
    } else {
        if (auto* icon = tv.Get()) icon->SetActive(false);
        if (btn_Text) btn_Text->SetText("receive");
        if (customBtn) customBtn->SetState(complete ? BtnState::Interactive : BtnState::NoInteraction);
    }
}

void TaskSlot::ChangeTask(std::shared_ptr<GameTaskBase> next) {
    _gameTask = std::move(next);
    UpdateData();
}

void TaskSlot::OnClick() {
    if (!_gameTask || !customBtn) return;
    if (!customBtn->Interaction()) return; // a claim is under way
    if (_gameTask->GameTaskType() == GameTaskType::WatchAd && !_gameTask->CheckTaskProgress()) {
        // The watch counts when the advertisement pays, never on the click.
        Engine::WeakRef<TaskSlot> self(this);
        SDK::Runtime::SDKManager::ShowRewardedAd(WatchAdPlacement, [self] {
            if (auto* slot = self.Get()) slot->CallBackRewards();
        });
        return;
    }
    if (customBtn->State() != BtnState::Interactive) return;
    // Closed before the callback runs: a callback that calls ChangeTask straight away reopens the
    // button, and closing it afterwards would leave the new task locked.
    customBtn->SetInteraction(false);
    if (_callback) _callback(this);
}

void TaskSlot::CallBackRewards() {
    if (auto* events = GameEntry::Event()) events->Fire(this, TaskWatchAdEventArgs::Create());
    UpdateData();
    // The task hears the event on the next update; show it again once it has.
    StartCoroutine(ShowAfterDelivery(this));
}

Engine::Routine TaskSlot::ShowAfterDelivery(Engine::WeakRef<TaskSlot> self) {
    // Being static with a weak reference, the routine does not touch the slot after the wait
    // unless it still exists.
    co_await Engine::NextFrame();
    if (auto* slot = self.Get()) slot->UpdateData();
}

} // namespace RunTime
