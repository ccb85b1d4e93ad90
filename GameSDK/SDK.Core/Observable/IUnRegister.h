#pragma once
// Unregister handles. Every registration on an observable value or event returns one shared
// handle object; everyone who holds it shares it, so unregistering through one holder is seen by
// all, and a second UnRegister does nothing.
#include <functional>
#include <memory>
#include <vector>

namespace SDK::Core {

class IUnRegister {
public:
    virtual ~IUnRegister() = default;
    virtual void UnRegister() = 0;
};

using UnRegisterHandle = std::shared_ptr<IUnRegister>;

class IUnRegisterList {
public:
    virtual ~IUnRegisterList() = default;
    virtual std::vector<UnRegisterHandle>& UnregisterList() = 0;
};

// A handle that runs its action once, then forgets it.
class CustomUnRegister : public IUnRegister {
public:
    explicit CustomUnRegister(std::function<void()> onUnRegister) : mOnUnRegister(std::move(onUnRegister)) {}
    void UnRegister() override {
        auto action = std::move(mOnUnRegister);
        mOnUnRegister = nullptr;
        if (action) action();
    }
    std::function<void()> mOnUnRegister;
};

class IUnRegisterListExtension {
public:
    static void AddToUnregisterList(const UnRegisterHandle& handle, IUnRegisterList& list) {
        list.UnregisterList().push_back(handle);
    }
    // In list order, then the list is cleared.
    static void UnRegisterAll(IUnRegisterList& list) {
        auto handles = std::move(list.UnregisterList());
        list.UnregisterList().clear();
        for (auto& h : handles)
            if (h) h->UnRegister();
    }
};

} // namespace SDK::Core
