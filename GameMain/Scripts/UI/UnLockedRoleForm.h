#pragma once
// A form with no behaviour of its own beyond the game's form base; nothing opens it.
#include "GameMain/Scripts/UI/GUIForm.h"

namespace RunTime {

class UnLockedRoleForm : public GUIForm {};

} // namespace RunTime
