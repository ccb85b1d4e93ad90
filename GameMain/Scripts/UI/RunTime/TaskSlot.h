#pragma once
// One task of the menu: its progress text, its reward and its button. A complete task's button
// ("receive") starts the claim that the menu gives it; the watch-ad task's button ("watch") shows
// a rewarded advertisement and counts the watch only when the advertisement pays its reward.
// The slot's look during a claim (fade out, the next task growing in) is run by the menu.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <memory>

namespace Engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace RunTime {

class CusButton;
class GameTaskBase;

class TaskSlot : public Engine::Behaviour {
public:
    static constexpr const char* WatchAdPlacement = "GetMoney";

    void Init(std::shared_ptr<GameTaskBase> task);
    // The claim: runs with this slot when a complete task's button is clicked.
    void AddListener(std::function<void(TaskSlot*)> callback);
    // Shows the task as it stands.
    void UpdateData();
    // Takes the task the claimed one was replaced by, and shows it.
    void ChangeTask(std::shared_ptr<GameTaskBase> next);
    void OnClick();
    // The rewarded advertisement of the watch-ad task has paid.
    void CallBackRewards();

    const std::shared_ptr<GameTaskBase>& GameTask() const { return _gameTask; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    CusButton* Button() const { return customBtn.Get(); }
    Engine::Transform* StartGemTran() const { return startGemTran.Get(); }
    // The reward text, which counts down during a claim.
    void ShowGemText(int gems);

    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    static Engine::Routine ShowAfterDelivery(Engine::WeakRef<TaskSlot> self);

    Engine::WeakRef<Engine::Text> content_Text;
    Engine::WeakRef<Engine::Text> btn_Text;
    Engine::WeakRef<Engine::Text> gem_Text;
    Engine::WeakRef<CusButton> customBtn;
    Engine::WeakRef<Engine::GameObject> tv;
    Engine::WeakRef<Engine::Transform> startGemTran;
    std::shared_ptr<GameTaskBase> _gameTask;
    Engine::WeakRef<Engine::CanvasGroup> _canvasGroup;
    std::function<void(TaskSlot*)> _callback;
    bool _set = false;
};

} // namespace RunTime
