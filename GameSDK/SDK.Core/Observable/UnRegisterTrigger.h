#pragma once
// Components that unregister a set of handles when their scene object is destroyed
// (UnRegisterOnDestroyTrigger) or each time it is disabled (UnRegisterOnDisableTrigger), so an
// observable-value listener never outlives the object it updates. UnRegisterExtension ties a
// handle to an object, adding the trigger when the object has none.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/GameObject.h"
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

class UnRegisterExtension {
public:
    static UnRegisterHandle UnRegisterWhenObjectDestroyed(UnRegisterHandle handle,
                                                          Engine::GameObject* gameObject);
    static UnRegisterHandle UnRegisterWhenObjectDestroyed(UnRegisterHandle handle,
                                                          Engine::Component* component);
    static UnRegisterHandle UnRegisterWhenDisabled(UnRegisterHandle handle, Engine::GameObject* gameObject);
    static UnRegisterHandle UnRegisterWhenDisabled(UnRegisterHandle handle, Engine::Component* component);

    template <class T> static T* GetOrAddComponent(Engine::GameObject* gameObject) {
        if (auto* c = gameObject->GetComponent<T>()) return c;
        return gameObject->AddComponent<T>();
    }
};

} // namespace SDK::Core
