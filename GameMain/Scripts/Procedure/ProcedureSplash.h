#pragma once
// Chooses how the resources are reached. The game reads its assets as loose files (the editor
// resources way), so the chain goes straight on to the tables; the single-package and updatable
// ways are kept for builds that set the resource mode.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"

namespace RunTime {

class ProcedureSplash : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    // Loose files under the asset root; false means packaged resources of ResourceMode.
    static inline bool EditorResourceMode = true;
    // 1: one resource package; any other value: updatable resources.
    static inline int ResourceMode = 1;

protected:
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

} // namespace RunTime
