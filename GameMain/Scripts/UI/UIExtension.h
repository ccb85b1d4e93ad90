#pragma once
// The game's one way to open and close forms. A form id is turned into the form's template and
// group through the UIForm table; a form that does not allow several instances is refused while
// it is loading or open. Also the message dialog router (a form, or the native dialog while the
// current procedure asks for it) and two small frame-stepped animations the forms share. UI
// animations run on unscaled time, so they go on while the game speed is 0.
#include "Engine/Scene/Routine.h"
#include "Framework/Base/UserData.h"
#include "GameMain/Scripts/UI/UIFormId.h"
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class CanvasGroup;
class Slider;
} // namespace Engine

namespace Framework {
class UIComponent;
}

namespace RunTime {

class DialogParams;
class GUIForm;

class UIExtension {
public:
    static constexpr int UIFormPriority = 50;

    // The new form's serial id, or none when the id has no UIForm row or the form may not be
    // opened twice and is loading or open already.
    static std::optional<int> OpenUIForm(Framework::UIComponent& ui, UIFormId uiFormId,
                                         Framework::UserData userData = {});
    static std::optional<int> OpenUIForm(Framework::UIComponent& ui, int uiFormId,
                                         Framework::UserData userData = {});

    // An empty group name asks the whole UI component; a group that does not exist has nothing.
    static bool HasUIForm(Framework::UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName = "");
    static bool HasUIForm(Framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName = "");
    // The open form's logic, or null (no row, no group, not open, or not a game form).
    static GUIForm* GetUIForm(Framework::UIComponent& ui, UIFormId uiFormId,
                              const std::string& uiGroupName = "");
    static GUIForm* GetUIForm(Framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName = "");

    // Closing a form that is no longer open does nothing.
    static void CloseUIForm(Framework::UIComponent& ui, GUIForm* uiForm);
    // Closes every form of the group that is still open.
    static void CloseUIGroup(Framework::UIComponent& ui, const std::string& uiGroupName);

    static void OpenDialog(Framework::UIComponent& ui, const DialogParams& dialogParams);
    // What a dialog does where no dialog form is shown: the confirm action runs at once.
    static void OpenNativeDialog(const DialogParams& dialogParams);
    // The current procedure says whether dialogs are native (UseNativeDialog); a query set here
    // answers instead (tests, tools). None puts the procedure back in charge.
    static void SetNativeDialogQuery(std::function<bool()> query);

    // Fades the group's alpha to the target over the duration, one step a frame; a duration of 0
    // sets it at once. Start it on the form or widget that owns the fade.
    static Engine::Routine FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration);
    // The same on a slider's value.
    static Engine::Routine SmoothValue(Engine::Slider* slider, float value, float duration);

private:
    static inline std::function<bool()> s_useNativeDialog;
};

} // namespace RunTime
