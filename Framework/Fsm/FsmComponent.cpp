/*
 * Machines are kept in creation order and found by a linear scan on owner type and name. A
 * destroyed one moves from _fsms to _destroyed once its shutdown has run, and the next update or
 * the component's own shutdown frees it.
 */
#include "Framework/Fsm/FsmComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/Scene.h"

namespace Framework {

IFsm* FsmComponent::Find(const Key& key) const {
    for (auto& e : _fsms)
        if (e.key.type == key.type && e.key.name == key.name) return e.fsm.get();
    return nullptr;
}

void FsmComponent::ReportDuplicate(const std::string& name) const {
    Engine::Debug::LogError("FSM '" + name + "' already exists; destroy it before creating it again");
}

void FsmComponent::ReportNoStates(const std::string& name) const {
    Engine::Debug::LogError("FSM '" + name + "' created without states");
}

bool FsmComponent::DestroyFsm(IFsm* fsm) {
    if (!fsm) return false;
    for (auto it = _fsms.begin(); it != _fsms.end(); ++it) {
        if (it->fsm.get() != fsm) continue;
        // Taken off the list before Shutdown runs, so its callbacks no longer find the machine and
        // may change _fsms, even create a successor under the same key.
        auto owned = std::move(it->fsm);
        _fsms.erase(it);
        owned->Shutdown();
        _destroyed.push_back(std::move(owned));
        return true;
    }
    return false;
}

void FsmComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    // Must come before the walk: machines destroyed during it are still reached through the
    // snapshot.
    _destroyed.clear();
    // A state may create or destroy machines while it runs: walk a snapshot and skip the dead.
    std::vector<IFsm*> live;
    live.reserve(_fsms.size());
    for (auto& e : _fsms)
        live.push_back(e.fsm.get());
    for (IFsm* fsm : live) {
        if (fsm->IsDestroyed()) continue;
        Engine::Scene::Guard("FSM " + fsm->Name() + " update",
                             [&] { fsm->Update(elapseSeconds, realElapseSeconds); });
    }
}

void FsmComponent::Shutdown() {
    while (!_fsms.empty())
        DestroyFsm(_fsms.back().fsm.get());
    _destroyed.clear();
}

} // namespace Framework
