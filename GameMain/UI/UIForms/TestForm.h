#pragma once
// A bare form for trying out form templates: the game form base's set-up (its own canvas,
// safe-area fitting, the full-screen background) and nothing more. It has no form id, so the
// game never opens it.
#include "GameMain/Scripts/UI/GUIForm.h"

namespace RunTime {

class TestForm : public GUIForm {};

} // namespace RunTime
