#pragma once
// The lucky wheel. A spin costs a ticket or, without tickets, a rewarded advertisement
// ("Turntable"). The prize is drawn by weight over the wheel's eight slots (the Reward rows 0,
// 45, ... 315), the wheel turns along its curve for spinDuration, settles on the drawn slot and
// pays gems (with flying icons) or a skin; the wheel then scales away and closes. An
// advertisement that closes without paying, or fails, gives the buttons back. While it is open the
// icon ad's card sits in the corner spot beside its counters, clear of the wheel.
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/AnimationCurve.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameSDK/SDK.Core/Observable/IUnRegister.h"
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace RunTime {

class CusButton;
class Reward;
struct HeldGems;

class TurntableForm : public GUIForm {
public:
    static constexpr const char* AdPlacement = "Turntable";
    static constexpr const char* NoAdText = "Advertisement preparation";

    void OnClick_Exit();
    void Onclick_FreeSpin();
    void CallBackSpin();
    // Each slot as often as its weight (weights of 0 or less: not at all), one of them at random;
    // null when nothing can be drawn.
    static Reward* GetReward(const std::vector<Reward*>& slots);

    const std::vector<Engine::WeakRef<Reward>>& Slots() const { return allRewardList; }
    float WheelAngle() const;
    bool IsSpinning() const { return _spinning; }
    int ShownGems() const;

    // Template fields: GUIForm's, spinDuration, showTurnTableTime, totatingCurve (key list).
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnDestroy() override;

private:
    void SetButtons(bool interactive);
    void ShowTicket();
    void ShowGems();
    void StartSpin();
    void AdEndedWithoutReward();
    void SetWheelAngle(float z);
    void SetPanelScale(float s);
    Engine::Routine TurnTable();
    Engine::Routine SmoothAdjustAngle(float targetAngle);
    Engine::Routine Blink(Engine::WeakRef<Engine::GameObject> slot);
    Engine::Routine OpenTurnTable();
    Engine::Routine CloseTurnTable();
    Engine::Routine WaitForLateReward();

    Engine::WeakRef<Engine::Text> gem_Text, ticket_Text;
    Engine::WeakRef<CusButton> exit_Btn;
    Engine::WeakRef<Engine::Transform> turnTable;
    Engine::WeakRef<CusButton> freeSpin_Btn;
    Engine::WeakRef<Engine::GameObject> hint_Image, tv_Image;
    float spinDuration = 4;
    Engine::AnimationCurve totatingCurve = Engine::AnimationCurve({{0, 0, 0, 2.5f}, {1, 1, 0, 0}});
    float showTurnTableTime = 0.24f;
    std::vector<Engine::WeakRef<Reward>> allRewardList;

    bool _spinning = false;
    bool _waitingForAd = false;
    std::shared_ptr<HeldGems> _held;
    SDK::Core::UnRegisterHandle _rewardListener;
};

} // namespace RunTime
