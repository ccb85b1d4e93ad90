#include "GameSDK/SDK.Core/Observable/UnRegisterTrigger.h"

#include <vector>

namespace SDK::Core {

UnRegisterHandle UnRegisterTrigger::AddUnRegister(UnRegisterHandle handle) {
    if (handle) mUnRegisters.insert(handle);
    return handle;
}

void UnRegisterTrigger::RemoveUnRegister(const UnRegisterHandle& handle) {
    mUnRegisters.erase(handle);
}

void UnRegisterTrigger::UnRegister() {
    // Take the set first: an unregister may add or remove handles of this trigger.
    std::vector<UnRegisterHandle> handles(mUnRegisters.begin(), mUnRegisters.end());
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

} // namespace SDK::Core
