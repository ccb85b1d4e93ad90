/*
 * Ties unregister handles to the life of a scene object or of the current scene. The extension
 * methods find or create a trigger component and add the handle to its set; the trigger's
 * UnRegister later empties the set and runs each handle. Scene unloads are served by one shared
 * trigger, which survives them and is reused for the next scene.
 */
#include "GameSDK/SDK.Core/Observable/UnRegisterTrigger.h"

#include "Engine/Scene/WeakRef.h"
#include <vector>

namespace SDK::Core {

namespace {
Engine::WeakRef<UnRegisterCurrentSceneUnloadedTrigger> mDefault;
}

UnRegisterHandle UnRegisterTrigger::AddUnRegister(UnRegisterHandle handle) {
    // Null handles are kept out because UnRegister calls every entry without a test.
    if (handle) mUnRegisters.insert(handle);
    return handle;
}

void UnRegisterTrigger::RemoveUnRegister(const UnRegisterHandle& handle) {
    // Forgets the handle without running it, so its registration stays active.
    mUnRegisters.erase(handle);
}

void UnRegisterTrigger::UnRegister() {
    // Take the set first: an unregister may add or remove handles of this trigger.
    std::vector<UnRegisterHandle> handles(mUnRegisters.begin(), mUnRegisters.end());
    // Cleared before the calls, so a handle added by one of them stays for the next run. One
    // removed by them still runs, since the copy holds it.
    mUnRegisters.clear();
    for (auto& h : handles)
        h->UnRegister();
}

UnRegisterHandle UnRegisterExtension::UnRegisterWhenObjectDestroyed(UnRegisterHandle handle,
                                                                    Engine::GameObject* gameObject) {
    return GetOrAddComponent<UnRegisterOnDestroyTrigger>(gameObject)->AddUnRegister(std::move(handle));
}
UnRegisterHandle UnRegisterExtension::UnRegisterWhenObjectDestroyed(UnRegisterHandle handle,
                                                                    Engine::Component* component) {
    // The component must not be null; it is dereferenced to reach its object.
    return UnRegisterWhenObjectDestroyed(std::move(handle), component->gameObject());
}
UnRegisterHandle UnRegisterExtension::UnRegisterWhenDisabled(UnRegisterHandle handle,
                                                             Engine::GameObject* gameObject) {
    return GetOrAddComponent<UnRegisterOnDisableTrigger>(gameObject)->AddUnRegister(std::move(handle));
}
UnRegisterHandle UnRegisterExtension::UnRegisterWhenDisabled(UnRegisterHandle handle,
                                                             Engine::Component* component) {
    return UnRegisterWhenDisabled(std::move(handle), component->gameObject());
}

UnRegisterHandle UnRegisterExtension::UnRegisterWhenCurrentSceneUnloaded(UnRegisterHandle handle) {
    auto* trigger = UnRegisterCurrentSceneUnloadedTrigger::Get();
    // With no active scene the handle comes back unattached, and the caller has to unregister it.
    return trigger ? trigger->AddUnRegister(std::move(handle)) : handle;
}

UnRegisterCurrentSceneUnloadedTrigger* UnRegisterCurrentSceneUnloadedTrigger::Get() {
    // A trigger already marked for destruction is passed over, so new handles do not land on an
    // object about to go.
    if (auto* t = mDefault.Get(); t && !t->destroyRequested()) return t;
    auto* scene = Engine::Scene::Active();
    if (!scene) return nullptr;
    auto* go = scene->CreateGameObject("UnRegisterCurrentSceneUnloadedTrigger");
    auto* t = go->AddComponent<UnRegisterCurrentSceneUnloadedTrigger>();
    mDefault = t;
    return t;
}

void UnRegisterCurrentSceneUnloadedTrigger::Awake() {
    _scene = gameObject()->scene();
    if (!_scene) return;
    // The trigger must outlive the unload it reacts to.
    _scene->DontDestroyOnLoad(gameObject());
    Engine::WeakRef<UnRegisterCurrentSceneUnloadedTrigger> self(this);
    // Captures a weak reference, so a notification arriving after the trigger is gone does
    // nothing.
    _listener = _scene->AddSceneUnloadedListener([self] {
        if (auto* t = self.Get()) t->UnRegister();
    });
}

void UnRegisterCurrentSceneUnloadedTrigger::OnDestroy() {
    if (_scene && _listener) _scene->RemoveSceneUnloadedListener(_listener);
    _listener = 0;
}

} // namespace SDK::Core
