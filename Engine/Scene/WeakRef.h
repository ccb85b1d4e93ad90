#pragma once
// A reference to a scene object that does not keep it alive and reads as null once it is gone.
// Hold one of these, never a raw pointer, for anything kept across frames.
#include <memory>
#include <type_traits>

namespace Engine {

template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* p) : _ptr(p) {
        if (p) _token = p->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& o) : WeakRef(static_cast<T*>(o.Get())) {}

    T* Get() const { return _token.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _token;
};

} // namespace Engine
