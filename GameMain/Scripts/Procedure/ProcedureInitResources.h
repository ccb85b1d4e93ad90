#pragma once
// Makes the single resource package ready, then goes on to the tables.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"

namespace RunTime {

class ProcedureInitResources : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_InitResourcesComplete = false;
};

} // namespace RunTime
