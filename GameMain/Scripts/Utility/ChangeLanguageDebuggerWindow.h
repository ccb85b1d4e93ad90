#pragma once
// A debugger window that switches the game's language: three buttons set the localization
// component's language, store it under "Setting.Language" and save, and the next update asks the
// framework to restart so every text is built again in the new language. No code registers it
// with a debugger; it is kept for builds that add one.
#include "Engine/Core/Vector2.h"
#include "Framework/Debugger/IDebuggerWindow.h"

namespace RunTime {

class ChangeLanguageDebuggerWindow : public Framework::IDebuggerWindow {
public:
    // The buttons and the language each sets (the localization component's culture names).
    static constexpr const char* kLanguages[][2] = {
        {"Chinese Simplified", "zh-CN"}, {"Chinese Traditional", "zh-TW"}, {"English", "en-US"}};

    void OnDraw(Framework::IDebuggerGui& gui) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    bool NeedRestart() const { return m_NeedRestart; }

private:
    void SaveLanguage();

    Engine::Vector2 m_ScrollPosition;
    bool m_NeedRestart = false;
};

} // namespace RunTime
