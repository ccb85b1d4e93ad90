#pragma once
// Base of every procedure of the game's top-level flow. UseNativeDialog tells the message dialog
// whether a dialog form can be shown yet: during the first start-up steps the form table and the
// form templates are not loaded, so a dialog there is answered natively.
#include "Framework/Procedure/ProcedureBase.h"

namespace RunTime {

using ProcedureOwner = Framework::ProcedureOwner;

class ProcedureBase : public Framework::ProcedureBase {
public:
    virtual bool UseNativeDialog() const = 0;
};

} // namespace RunTime
