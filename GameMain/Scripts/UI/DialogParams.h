#pragma once
// What a message dialog shows and does: how many buttons (Mode 1 to 3), the texts, whether the
// game pauses while it is up, and the action of each button. The chosen button's action gets
// UserData. Handed to UIExtension::OpenDialog.
#include "Framework/Base/UserData.h"
#include <functional>
#include <string>

namespace RunTime {

class DialogParams {
public:
    int Mode = 1;
    std::string Title;
    std::string Message;
    bool PauseGame = false;
    std::string ConfirmText;
    std::function<void(const Framework::UserData&)> OnClickConfirm;
    std::string CancelText;
    std::function<void(const Framework::UserData&)> OnClickCancel;
    std::string OtherText;
    std::function<void(const Framework::UserData&)> OnClickOther;
    std::string UserData;
};

} // namespace RunTime
