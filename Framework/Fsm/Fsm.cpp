/*
 * Holds the parts of a machine that need the engine's log and guard, so the template header needs
 * neither.
 */
#include "Framework/Fsm/Fsm.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/Scene.h"

namespace Framework {

void IFsm::ReportError(const std::string& message) const {
    Engine::Debug::LogError("FSM '" + _name + "' of " + TypeName(_ownerType.name()) + ": " + message);
}

void IFsm::Guarded(const std::string& where, const std::function<void()>& fn) {
    Engine::Scene::Guard(where, fn);
}

} // namespace Framework
