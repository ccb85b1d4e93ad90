/*
 * Forwards the component's calls to a single state machine that Initialize creates; until then the
 * current procedure is null, and updates and shutdown do nothing.
 */
#include "Framework/Procedure/ProcedureComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/Scene.h"

namespace Framework {

ProcedureComponent::ProcedureComponent() = default;
ProcedureComponent::~ProcedureComponent() = default;

void ProcedureComponent::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (_fsm) {
        Engine::Debug::LogError("ProcedureComponent: already initialised");
        return;
    }
    ProcedureOwner::StateList states;
    for (auto& p : procedures)
        states.push_back(std::move(p));
    _fsm = std::make_unique<ProcedureOwner>("Procedure", this, std::move(states));
    _fsm->Init();
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const {
    // The downcast holds because the machine's states come from Initialize alone, which accepts
    // nothing but ProcedureBase objects.
    return _fsm ? static_cast<ProcedureBase*>(_fsm->CurrentState()) : nullptr;
}

void ProcedureComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    if (_fsm)
        Engine::Scene::Guard("procedure update", [&] { _fsm->Update(elapseSeconds, realElapseSeconds); });
}

void ProcedureComponent::Shutdown() {
    // The machine object itself is kept, so an Initialize after shutdown is still refused as a
    // second call.
    if (_fsm) _fsm->Shutdown();
}

} // namespace Framework
