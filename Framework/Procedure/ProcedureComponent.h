#pragma once
// The procedure machine: holds the game's procedures and runs the active one. Initialize gives
// the procedures (each OnInit runs once), StartProcedure<T> enters the entrance. Updated in the
// framework phase after event delivery and before the other state machines.
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Procedure/ProcedureBase.h"
#include <memory>
#include <vector>

namespace Framework {

class ProcedureComponent : public FrameworkComponent {
public:
    ProcedureComponent();
    ~ProcedureComponent() override;

    // Once; a second call is an error.
    void Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
    template <class T> void StartProcedure() {
        if (_fsm) _fsm->template Start<T>();
    }
    ProcedureBase* CurrentProcedure() const;
    float CurrentProcedureTime() const { return _fsm ? _fsm->CurrentStateTime() : 0.0f; }
    template <class T> bool HasProcedure() const { return _fsm && _fsm->template HasState<T>(); }
    template <class T> T* GetProcedure() const { return _fsm ? _fsm->template GetState<T>() : nullptr; }
    ProcedureOwner* Machine() const { return _fsm.get(); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    std::unique_ptr<ProcedureOwner> _fsm;
};

} // namespace Framework
