/*
 * Connects four stored settings to pairs of buttons. OnInit finds the objects and adds the click
 * handlers, and OnOpen reads the stored values afresh, so a change made elsewhere shows the next
 * time the form opens. Between the two, _flags holds what is on screen, and Toggle flips it,
 * stores it and redraws that one switch. The Switch value doubles as the index into the names, the
 * objects and the flags.
 */
#include "GameMain/Scripts/UI/SettingForm.h"

#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include <string>

namespace RunTime {

namespace {
// These are the prefixes of the node names, in Switch order; reordering either one alone would tie
// buttons to the wrong setting.
constexpr const char* kNames[4] = {"SFX", "Effect", "Sound", "Blood"};

bool Read(SettingForm::Switch s) {
    auto& d = GameData::persistentData();
    switch (s) {
    case SettingForm::Switch::SFX:
        return d.SFX();
    case SettingForm::Switch::Effect:
        return d.Effect();
    case SettingForm::Switch::Sound:
        return d.Sound();
    case SettingForm::Switch::Blood:
        return d.Blood();
    }
    // Reached only for a value outside the enum; on matches the initial state of _flags.
    return true;
}

void Write(SettingForm::Switch s, bool on) {
    auto& d = GameData::persistentData();
    switch (s) {
    case SettingForm::Switch::SFX:
        d.SetSFX(on);
        break;
    case SettingForm::Switch::Effect:
        d.SetEffect(on);
        break;
    case SettingForm::Switch::Sound:
        d.SetSound(on);
        break;
    case SettingForm::Switch::Blood:
        d.SetBlood(on);
        break;
    }
}
} // namespace

void SettingForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    for (int i = 0; i < 4; ++i) {
        auto sw = static_cast<Switch>(i);
        for (const char* side : {"_Left_Btn", "_Right_Btn"}) {
            std::string name = std::string(kNames[i]) + side;
            Engine::Transform* node = FormNodes::Node(transform(), name.c_str());
            if (!node) continue;
            (side[1] == 'L' ? _left : _right)[i] = node->gameObject();
            // Both sides get the same handler, since only the side showing the current state is
            // active and a tap on it means the opposite.
            if (auto* button = node->gameObject()->GetComponent<CusButton>())
                button->onClick.AddListener([this, sw](const Framework::UserData&) { Toggle(sw); });
        }
    }
    Exit_Btn = FormNodes::Find<CusButton>(transform(), "Exit_Btn");
    FormNodes::OnClick(Exit_Btn.Get(), [this] { OnClick_Exit(); });
}

void SettingForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    for (int i = 0; i < 4; ++i) {
        _flags[i] = Read(static_cast<Switch>(i));
        ShowSwitch(static_cast<Switch>(i));
    }
}

void SettingForm::Toggle(Switch s) {
    int i = static_cast<int>(s);
    // Flips the shown state rather than the stored one, so the result is always the opposite of
    // what the player saw.
    _flags[i] = !_flags[i];
    Write(s, _flags[i]);
    ShowSwitch(s);
}

void SettingForm::ShowSwitch(Switch s) {
    int i = static_cast<int>(s);
    if (auto* on = _left[i].Get()) on->SetActive(_flags[i]);
    // Exactly one of the pair is active after this, which also leaves just one button to tap.
    if (auto* off = _right[i].Get()) off->SetActive(!_flags[i]);
}

void SettingForm::OnClick_Exit() {
    SoundExtension::PlayUISound(Constant::Sound::Close_UISound);
    // The form may already be on its way out when the click arrives, so it is closed only while it
    // is available.
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

} // namespace RunTime
