#pragma once
// Components that unregister a set of handles when their scene object is destroyed
// (UnRegisterOnDestroyTrigger), each time it is disabled (UnRegisterOnDisableTrigger) or each time
// the scene is unloaded (UnRegisterCurrentSceneUnloadedTrigger, one shared instance kept across
// loads), so an observable-value listener never outlives the object it updates.
// UnRegisterExtension ties a handle to an object or to the next unload, adding the trigger when
// there is none.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "GameSDK/SDK.Core/Observable/IUnRegister.h"
#include <memory>
#include <unordered_set>

namespace SDK::Core {

class UnRegisterTrigger : public Engine::Behaviour {
public:
    // Adds the handle (a handle added twice is held once) and returns it.
    UnRegisterHandle AddUnRegister(UnRegisterHandle handle);
    // Removes the handle without unregistering it.
    void RemoveUnRegister(const UnRegisterHandle& handle);
    // Unregisters every handle of the set, then empties it.
    void UnRegister();
    std::size_t Count() const { return mUnRegisters.size(); }
    bool WantsUpdate() const override { return false; }

private:
    std::unordered_set<UnRegisterHandle> mUnRegisters;
};

class UnRegisterOnDestroyTrigger : public UnRegisterTrigger {
public:
    void OnDestroy() override { UnRegister(); }
};

class UnRegisterOnDisableTrigger : public UnRegisterTrigger {
public:
    void OnDisable() override { UnRegister(); }
};

class UnRegisterCurrentSceneUnloadedTrigger : public UnRegisterTrigger {
public:
    // The shared instance: made on the active scene, on an object named
    // "UnRegisterCurrentSceneUnloadedTrigger" kept across loads, when there is none or it was
    // destroyed. Null without an active scene.
    static UnRegisterCurrentSceneUnloadedTrigger* Get();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Scene* _scene = nullptr;
    int _listener = 0;
};

class UnRegisterExtension {
public:
    static UnRegisterHandle UnRegisterWhenObjectDestroyed(UnRegisterHandle handle,
                                                          Engine::GameObject* gameObject);
    static UnRegisterHandle UnRegisterWhenObjectDestroyed(UnRegisterHandle handle,
                                                          Engine::Component* component);
    static UnRegisterHandle UnRegisterWhenDisabled(UnRegisterHandle handle, Engine::GameObject* gameObject);
    static UnRegisterHandle UnRegisterWhenDisabled(UnRegisterHandle handle, Engine::Component* component);
    // Unregisters the handle at the next scene unload (kept as it is without an active scene).
    static UnRegisterHandle UnRegisterWhenCurrentSceneUnloaded(UnRegisterHandle handle);

    template <class T> static T* GetOrAddComponent(Engine::GameObject* gameObject) {
        if (auto* c = gameObject->GetComponent<T>()) return c;
        return gameObject->AddComponent<T>();
    }
};

} // namespace SDK::Core
