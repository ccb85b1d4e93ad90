#pragma once
// The message dialog: a title, a message and one, two or three buttons (one layout per count,
// "Mode1" to "Mode3"), each running its action with the dialog's user data and closing the dialog.
// It can pause the game while it is up. Opened through UIExtension::OpenDialog with DialogParams.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/DialogParams.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <vector>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace RunTime {

class DialogForm : public GUIForm {
public:
    int DialogMode() const { return m_DialogMode; }
    bool PauseGame() const { return m_PauseGame; }
    void OnConfirmButtonClick();
    void OnCancelButtonClick();
    void OnOtherButtonClick();

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

private:
    void Choose(const std::function<void(const Framework::UserData&)>& action);
    void SetCaptions(const std::vector<Engine::WeakRef<Engine::Text>>& texts, const std::string& caption,
                     const char* defaultKey, const char* english);
    void Reset();

    Engine::WeakRef<Engine::Text> m_TitleText;
    Engine::WeakRef<Engine::Text> m_MessageText;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_ModeObjects;
    std::vector<Engine::WeakRef<Engine::Text>> m_ConfirmTexts;
    std::vector<Engine::WeakRef<Engine::Text>> m_CancelTexts;
    std::vector<Engine::WeakRef<Engine::Text>> m_OtherTexts;
    int m_DialogMode = 1;
    bool m_PauseGame = false;
    Framework::UserData m_UserData;
    std::function<void(const Framework::UserData&)> m_OnClickConfirm;
    std::function<void(const Framework::UserData&)> m_OnClickCancel;
    std::function<void(const Framework::UserData&)> m_OnClickOther;
    bool _closing = false;
};

} // namespace RunTime
