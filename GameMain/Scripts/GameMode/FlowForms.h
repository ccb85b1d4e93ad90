#pragma once
// The few form and banner calls the game flow makes, in one place: open and close a form by its
// form id, close a form group, lift the covering form, show a message, and the two end-of-level
// banners. The flow's states and modes call only these.
#include "Framework/Base/UserData.h"
#include "GameMain/Scripts/UI/UIFormId.h"
#include <functional>
#include <optional>
#include <string>

namespace RunTime {

class FlowForms {
public:
    // The form's serial id, or none when the id has no UIForm row or a single-instance form is
    // already open or loading.
    static std::optional<int> Open(UIFormId formId, Framework::UserData userData = {});
    // Closes the form when it is still open or loading, and forgets the id.
    static void Close(std::optional<int>& serialId);
    static void CloseGroup(const std::string& groupName);
    // Tells the covering form that the level is built, so it uncovers the screen; callBack runs
    // when it has.
    static void LiftCover(std::function<void()> callBack = nullptr);
    // A one-button message dialog.
    static void ShowMessage(const std::string& title, const std::string& message);
    // The all-enemies-cleared and defeat banners; callBack runs when the banner ends.
    static void ClearAllEnemy(std::function<void()> callBack);
    static void Defeat(std::function<void()> callBack);
};

} // namespace RunTime
