#pragma once
// The reference pool: recycled small records (entity data, event arguments). Acquire<T> hands out
// a free instance of exactly T, or makes one; Release calls Clear and keeps the instance for the
// next Acquire. The pool owns every instance it made, so a record that is never given back is
// freed with the pool and never leaks. Giving back an instance twice, or one the pool did not
// make, is logged and ignored.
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
    static IReference* Acquire(std::type_index type,
                               const std::function<std::unique_ptr<IReference>()>& make);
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
