#pragma once
// A registry of events by type: one shared event per event class, created on demand. Part of the
// SDK's toolkit; the game does not use it.
#include "GameSDK/SDK.Core/Observable/EasyEvent.h"
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace SDK::Core {

class EasyEvents {
public:
    template <class T> static T* Get() { return Global().GetEvent<T>(); }
    template <class T> static void Register() { Global().AddEvent<T>(); }
    // A second add of the same type fails.
    template <class T> void AddEvent() {
        auto key = std::type_index(typeid(T));
        if (mTypeEvents.count(key))
            throw std::logic_error("EasyEvents: an event of this type is already added");
        mTypeEvents[key] = std::make_unique<T>();
    }
    template <class T> T* GetEvent() {
        auto it = mTypeEvents.find(std::type_index(typeid(T)));
        return it == mTypeEvents.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> T* GetOrAddEvent() {
        if (auto* e = GetEvent<T>()) return e;
        AddEvent<T>();
        return GetEvent<T>();
    }

private:
    static EasyEvents& Global() {
        static EasyEvents mGlobalEvents;
        return mGlobalEvents;
    }
    std::map<std::type_index, std::unique_ptr<IEasyEvent>> mTypeEvents;
};

} // namespace SDK::Core
