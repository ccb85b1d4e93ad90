#pragma once
// The "anything" a caller hands to a show, open, load or play request and gets back in the
// callbacks and events of that request. It holds a value or a pointer. Get<T>() answers a
// pointer to a held T, the held T* itself, or, for pooled records (IReference) and scene objects
// (Engine::Object) passed by pointer, the pointer cast to T when the object is one; else null.
// Text given as a C string (UserData("LevelData")) is held as a std::string, and an action (any
// callable without arguments: a lambda) as a std::function<void()>, so Get<std::string>() and
// Get<std::function<void()>>() find them.
#include "Engine/Scene/Object.h"
#include "Framework/ReferencePool/ReferencePool.h"
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Framework {

class UserData {
public:
    UserData() = default;
    UserData(std::nullptr_t) {}
    template <class T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, UserData>, int> = 0>
    UserData(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            const char* text = value;
            if (text) _value = std::string(text);
        } else if constexpr (std::is_class_v<D> && std::is_invocable_v<D&>) {
            _value = std::function<void()>(std::forward<T>(value));
        } else {
            _value = D(std::forward<T>(value));
        }
        if constexpr (std::is_pointer_v<D> && !std::is_same_v<D, const char*> && !std::is_same_v<D, char*>) {
            using P = std::remove_cv_t<std::remove_pointer_t<D>>;
            if constexpr (std::is_base_of_v<IReference, P>)
                _ref = const_cast<P*>(static_cast<const P*>(value));
            if constexpr (std::is_base_of_v<Engine::Object, P>)
                _object = const_cast<P*>(static_cast<const P*>(value));
        }
    }

    bool HasValue() const { return _value.has_value(); }

    template <class T> T* Get() const {
        if (auto* v = std::any_cast<T>(&_value)) return const_cast<T*>(v);
        if (auto* p = std::any_cast<T*>(&_value)) return *p;
        if (auto* s = std::any_cast<std::shared_ptr<T>>(&_value)) return s->get();
        if constexpr (std::is_polymorphic_v<T>) {
            if (_ref)
                if (auto* t = dynamic_cast<T*>(_ref)) return t;
            if (_object)
                if (auto* t = dynamic_cast<T*>(_object)) return t;
        }
        return nullptr;
    }
    template <class T> bool Is() const { return Get<T>() != nullptr; }
    // The pooled record it points to, if any (for releasing it when a request is dropped).
    IReference* Reference() const { return _ref; }
    const std::any& Any() const { return _value; }

private:
    std::any _value;
    IReference* _ref = nullptr;
    Engine::Object* _object = nullptr;
};

} // namespace Framework
