#pragma once
// The settings: four on/off switches (sound effects, visual effects, music, blood), each drawn as
// two objects, the left one shown while the switch is on and the right one while it is off. A tap
// on either flips the switch and stores it at once; sound effects and music mute or unmute their
// sound groups as they change.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <array>

namespace Engine {
class GameObject;
}

namespace RunTime {

class CusButton;

class SettingForm : public GUIForm {
public:
    enum class Switch { SFX = 0, Effect = 1, Sound = 2, Blood = 3 };

    bool IsOn(Switch s) const { return _flags[static_cast<int>(s)]; }
    void Toggle(Switch s);

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;

private:
    void ShowSwitch(Switch s);
    void OnClick_Exit();

    // Left (on) and right (off) objects per switch, in Switch order.
    std::array<Engine::WeakRef<Engine::GameObject>, 4> _left, _right;
    Engine::WeakRef<CusButton> Exit_Btn;
    // The shown states: _sfx, _Haptic, _sound, _blood.
    std::array<bool, 4> _flags{true, true, true, true};
};

} // namespace RunTime
