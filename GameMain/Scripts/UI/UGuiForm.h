#pragma once
// A general form base kept beside GUIForm: its own sorting canvas and canvas group, a fade in on
// open and resume, a fade out before closing, localised texts and one main font. No form of the
// game derives from it; GUIForm is the base in use.
#include "Engine/Scene/WeakRef.h"
#include "Framework/UI/UIFormLogic.h"
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace RunTime {

class UGuiForm : public Framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    int OriginalDepth() const { return _originalDepth; }
    // Closes the form, after a fade unless ignoreFade.
    void Close(bool ignoreFade = false);
    static void PlayUISound(int uiSoundId);
    // A font name for every text of the forms made afterwards; empty is refused.
    static void SetMainFont(const std::string& font);
    static const std::string& MainFont() { return s_MainFont; }

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    Engine::Routine CloseCo(float duration);

    static inline std::string s_MainFont;
    Engine::WeakRef<Engine::Canvas> m_CachedCanvas;
    Engine::WeakRef<Engine::CanvasGroup> m_CanvasGroup;
    std::vector<Engine::WeakRef<Engine::Canvas>> m_CachedCanvasContainer;
    int _originalDepth = 0;
};

} // namespace RunTime
