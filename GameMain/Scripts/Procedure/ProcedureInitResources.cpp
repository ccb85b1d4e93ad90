#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"

#include "GameMain/Scripts/Procedure/Procedure_LoadDataTable.h"

namespace RunTime {

void ProcedureInitResources::OnEnter(ProcedureOwner&) {
    // The package is the asset root itself: it is ready as soon as it is asked for.
    m_InitResourcesComplete = true;
}

void ProcedureInitResources::OnUpdate(ProcedureOwner& owner, float, float) {
    if (m_InitResourcesComplete) ChangeState<Procedure_LoadDataTable>(owner);
}

} // namespace RunTime
