/*
 * Draws one button per language and turns a click into a stored setting and a restart. OnDraw sets
 * the language first and SaveLanguage then reads it back from the component, so that order
 * matters. The restart waits for OnUpdate, with m_NeedRestart linking the two.
 */
#include "GameMain/Scripts/Utility/ChangeLanguageDebuggerWindow.h"

#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"

namespace RunTime {

void ChangeLanguageDebuggerWindow::OnDraw(Framework::IDebuggerGui& gui) {
    gui.BeginScrollView(m_ScrollPosition);
    gui.BeginBox("<b>Change Language</b>");
    for (const auto& language : kLanguages) {
        if (!gui.Button(language[0])) continue;
        if (auto* localization = GameEntry::Localization()) localization->SetLanguage(language[1]);
        SaveLanguage();
    }
    gui.EndBox();
    gui.EndScrollView();
}

void ChangeLanguageDebuggerWindow::OnUpdate(float, float) {
    if (!m_NeedRestart) return;
    // Cleared before the shutdown call, so one request leads to one restart.
    m_NeedRestart = false;
    Framework::FrameworkEntry::Shutdown(Framework::ShutdownType::Restart);
}

void ChangeLanguageDebuggerWindow::SaveLanguage() {
    auto* localization = GameEntry::Localization();
    auto* setting = GameEntry::Setting();
    if (localization && setting) {
        setting->SetString(Constant::Setting::Language, localization->Language());
        setting->Save();
    }
    // Only a flag is raised, because OnDraw is still between its Begin and End calls here.
    m_NeedRestart = true;
}

} // namespace RunTime
