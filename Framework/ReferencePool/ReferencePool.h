#pragma once
// The reference pool: recycled small records (entity data, event arguments). Acquire<T> hands out
// a free instance of exactly T, or makes one; Release calls Clear and keeps the instance for the
// next Acquire. The pool owns every instance it made, so a record that is never given back is
// freed with the pool and never leaks. Giving back an instance twice, or one the pool did not
// make, is logged and ignored. Records whose class content names ("RunTime.GemChestData") come
// from the closed registry: Acquire<Base>(name) takes one by its registered name.
#include "Framework/Base/TypeRegistry.h"
#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Framework {

class IReference {
public:
    virtual ~IReference() = default;
    // Drops what the record holds; called when it goes back to the pool.
    virtual void Clear() = 0;

private:
    bool _inPool = false;
    bool _pooled = false; // made by the pool
    friend class ReferencePool;
};

class ReferencePool {
public:
    template <class T> static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>);
        return static_cast<T*>(Acquire(std::type_index(typeid(T)), [] { return std::make_unique<T>(); }));
    }
    // Null (logged) when make makes nothing.
    static IReference* Acquire(std::type_index type,
                               const std::function<std::unique_ptr<IReference>()>& make);
    // An instance of the class registered under name with TypeRegistry<Base>::Register<T>, pooled
    // by that exact class; null with "Unknown type 'name'" in error when there is none.
    template <class Base> static Base* Acquire(const std::string& name, std::string* error = nullptr) {
        static_assert(std::is_base_of_v<IReference, Base>);
        const std::type_index* type = TypeRegistry<Base>::TypeOf(name);
        if (!type) {
            if (error) *error = "Unknown type '" + name + "'";
            return nullptr;
        }
        return static_cast<Base*>(Acquire(
            *type, [&name]() -> std::unique_ptr<IReference> { return TypeRegistry<Base>::Create(name); }));
    }
    // Calls Clear and keeps the instance for reuse. Null is ignored.
    static void Release(IReference* reference);

    template <class T> static std::size_t UnusedCount() { return UnusedCount(std::type_index(typeid(T))); }
    template <class T> static std::size_t UsingCount() { return UsingCount(std::type_index(typeid(T))); }
    static std::size_t UnusedCount(std::type_index type);
    static std::size_t UsingCount(std::type_index type);
    // Frees every instance, in use or not (tests and shutdown only).
    static void ClearAll();
};

} // namespace Framework
