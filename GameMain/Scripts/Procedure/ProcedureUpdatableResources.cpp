/*
 * Gives the updatable-resource steps one shared update: it logs the step's own StepName, then
 * changes to the table loading.
 */
#include "GameMain/Scripts/Procedure/ProcedureUpdatableResources.h"

#include "Engine/Core/Debug.h"
#include "GameMain/Scripts/Procedure/Procedure_LoadDataTable.h"

namespace RunTime {

void UpdatableResourceProcedure::OnUpdate(ProcedureOwner& owner, float, float) {
    Engine::Debug::Log(std::string("No build information: the ") + StepName() +
                       " is skipped and the game's own resources are used");
    ChangeState<Procedure_LoadDataTable>(owner);
}

} // namespace RunTime
