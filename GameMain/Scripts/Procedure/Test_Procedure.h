#pragma once
// A procedure for trying things out of the game's flow; no procedure changes to it. It answers
// the message dialog's question like the later procedures do: dialog forms may be shown.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"

namespace RunTime {

class Test_Procedure : public ProcedureBase {
public:
    // Answered, never thrown: the dialog router asks whatever procedure is current.
    bool UseNativeDialog() const override { return false; }
};

} // namespace RunTime
