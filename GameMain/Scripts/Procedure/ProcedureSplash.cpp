/*
 * Picks the next procedure at the first update from two static settings, which must be set before
 * then. ResourceMode counts only when EditorResourceMode is false: 1 takes the single package, 2
 * the version check.
 */
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"

#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"
#include "GameMain/Scripts/Procedure/ProcedureUpdatableResources.h"
#include "GameMain/Scripts/Procedure/Procedure_LoadDataTable.h"

namespace RunTime {

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, float, float) {
    if (EditorResourceMode)
        ChangeState<Procedure_LoadDataTable>(owner);
    else if (ResourceMode == 1)
        ChangeState<ProcedureInitResources>(owner);
    else
        ChangeState<ProcedureCheckVersion>(owner);
}

} // namespace RunTime
