#pragma once
// The won level: it adds the level's keys, swings a multiplier needle that a rewarded ad can
// cash in, counts the level's gems into the balance with flying gem icons, then opens the
// treasure form when three keys are held, or reports the win. The game stands still (speed 0)
// while it is up; everything on it runs on real time.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <memory>

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace SDK::Core {
class IUnRegister;
}

namespace RunTime {

class CusButton;
class UIAnimation;

class SuccessForm : public GUIForm {
public:
    // The multiplier of a needle angle in degrees (-90 to 90).
    static int RatioOf(float angle);

    int Gem() const { return _gem; }
    int LastRatio() const { return _lastRatio; }
    bool Selected() const { return _bSelect; }
    bool IsRotation() const { return _isRotation; }
    // Sets the needle where it is drawn (tests stop it at an angle of their choice).
    void SetNeedleAngle(float angle);

    void OnClick_WatchTv();
    void Onclick_NeedNot();
    void AdCallBack();

    void OnDestroy() override;
    // Template fields: rotatingSpeed, and the form base's.
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Engine::Routine CountUp();
    void StartCountUp();
    void RefreshGem();
    void SetButtons(int state);
    float NeedleAngle() const;

    Engine::WeakRef<Engine::Text> gemCount_Text, ticketCount_Text;
    Engine::WeakRef<Engine::Transform> keyParent;
    Engine::WeakRef<Engine::Transform> lightTran;
    Engine::WeakRef<Engine::Text> reward_Text, showReward_Text;
    Engine::WeakRef<CusButton> watchTv_Btn;
    Engine::WeakRef<Engine::Transform> pointer;
    Engine::WeakRef<CusButton> noWatchTv_Btn;
    float rotatingSpeed = 4;
    Engine::WeakRef<Engine::Transform> startTran, targetTran;
    bool _isRotation = false;
    int _gem = 0;
    int _lastRatio = 0;
    bool _bSelect = false;
    // The amount before an ad's multiplier, paid when the ad does not reward.
    int _plainGem = 0;
    // Changes at every opening, so late ad callbacks of an earlier one do nothing.
    int _opening = 0;
    std::shared_ptr<SDK::Core::IUnRegister> _quarnRewarded;
};

} // namespace RunTime
