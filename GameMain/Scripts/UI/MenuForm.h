#pragma once
// The main menu, shown over a built level when the game loop wants it (after a loss or a return
// to the main page). It shows the level, the skin in use, the gems gathered toward the next
// skin, the three running tasks with their claims, and the buttons to start, to open the
// settings, the lucky wheel and the shop. The start button fires GameStartEventArgs, which lets
// the level begin. The buttons answer once per resume: the forms they open pause the menu, and
// their closing resumes it. While the guided flow asks for it the menu points at the wheel.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/UIFormId.h"
#include "GameSDK/SDK.Core/Observable/IUnRegister.h"
#include <memory>
#include <vector>

namespace Engine {
class Image;
class Text;
class Transform;
} // namespace Engine

namespace RunTime {

class CusButton;
class GameTaskBase;
class SkinSlot;
class TaskSlot;
struct HeldGems;

class MenuForm : public GUIForm {
public:
    static constexpr const char* LeadText = "Enter the store,enhace heroes";
    // Where a lead over the menu puts its text: one line over the hero, above the wheel and shop
    // buttons and clear of the icon ad's card (the overlay moves it off the pointer).
    static constexpr Engine::Vector3 LeadTextPos{74, 333, 0};
    static constexpr Engine::Vector2 LeadTextRect{520, 0};
    // Canvas units the hero keeps from the gem progress above it and the buttons below it.
    static constexpr float HeroGap = 5;

    // "gems / price" and the bar filled by gems over price (full when the price is 0).
    void UpdateProgress(int gemCount, int price);
    // The gems the player sees: the saved balance less what is still flying in.
    int ShownGems() const;
    bool CanOnclick() const { return _canOnclick; }
    const std::vector<Engine::WeakRef<TaskSlot>>& TaskSlots() const { return taskSlots; }
    // The wheel lead's record, pointing at the wheel button.
    LeadForm::LeadData WheelLead();

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnResume() override;
    void OnDestroy() override;

private:
    struct Claim;

    void OnClick_GameStart();
    void OnClick_Setting();
    void OnClick_TurnTable();
    void OnClick_Shop();
    // Clears _canOnclick and opens the form; the menu answers again when it is resumed, or at
    // once when the form could not be opened.
    void OpenFromMenu(UIFormId formId);
    void OpenLeadForm2Round();
    void OnClick_TaskFinish(TaskSlot* slot);
    bool IsClaiming(const TaskSlot* slot) const;
    Engine::Routine GetReward(Engine::WeakRef<TaskSlot> slot, std::shared_ptr<Claim> claim);
    // A claim cut short: its slot shows the next task at once.
    void FinishClaims();
    void ShowSkin();
    void FitHero();

    Engine::WeakRef<CusButton> GameStart_Btn, Setting_Btn, TurnTable_Btn, Shop_Btn;
    Engine::WeakRef<Engine::Text> unLockProgress_Text;
    Engine::WeakRef<Engine::Image> unLockProgress_Image;
    Engine::WeakRef<Engine::Text> Level_Text;
    Engine::WeakRef<SkinSlot> skinSlot;
    std::vector<Engine::WeakRef<TaskSlot>> taskSlots;
    Engine::WeakRef<Engine::Transform> targetGemTran;
    bool _canOnclick = false;
    Engine::WeakRef<Engine::Transform> aimTransform;

    std::shared_ptr<HeldGems> _held;
    std::vector<std::shared_ptr<Claim>> _claims;
    SDK::Core::UnRegisterHandle _rewardListener;
};

} // namespace RunTime
