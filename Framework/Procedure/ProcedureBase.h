#pragma once
// A procedure: one step of the game's top-level flow (launch, loading tables, the game loop).
// Procedures are the states of the procedure machine, owned by the ProcedureComponent; exactly
// one is active, entered, updated once a frame and left when it changes to the next one
// (ChangeState<ProcedureX>(procedureOwner)).
#include "Framework/Fsm/Fsm.h"

namespace Framework {

class ProcedureComponent;
using ProcedureOwner = Fsm<ProcedureComponent>;

class ProcedureBase : public FsmState<ProcedureComponent> {};

} // namespace Framework
