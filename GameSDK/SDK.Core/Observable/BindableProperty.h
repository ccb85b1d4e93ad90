#pragma once
// An observable value: its change event fires only when the equality rule of its type says the
// new value differs from the stored one. The rule is shared by every property of one type
// (Comparer / SetComparer / WithComparer); ComparerAutoRegister installs the SDK's rules at
// start-up, and until then a type uses its own == (a plain record without one: its fields, one by
// one). The SDK facade hands out the read-only view for values only the SDK writes.
//
//   BindableProperty<int> reward(0);
//   auto handle = reward.Register([](int v) { ... });
//   reward.SetValue(100);   // fires
//   handle->UnRegister();
//
// Pointer-like and optional types may be absent: setting absent over absent fires nothing, and
// the rule is never asked with an absent new value. Not locked: listeners run on the thread that
// sets the value.
#include "GameSDK/SDK.Core/Observable/EasyEvent.h"
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace SDK::Core {

namespace Detail {
template <class T> struct Absence {
    static constexpr bool canBeAbsent = false;
    static bool IsAbsent(const T&) { return false; }
};
template <class T> struct Absence<std::optional<T>> {
    static constexpr bool canBeAbsent = true;
    static bool IsAbsent(const std::optional<T>& v) { return !v.has_value(); }
};
template <class T> struct Absence<std::shared_ptr<T>> {
    static constexpr bool canBeAbsent = true;
    static bool IsAbsent(const std::shared_ptr<T>& v) { return !v; }
};
template <class T> struct Absence<T*> {
    static constexpr bool canBeAbsent = true;
    static bool IsAbsent(T* v) { return !v; }
};

// The default equality rule: a type's own ==, or for a plain record without one, its fields
// compared one by one by the same rule (a record is a value, so equal fields mean no change).
template <class T> bool DefaultEqual(const T& a, const T& b);

struct AnyField {
    template <class U> operator U() const;
};
// Number of fields of an aggregate, found by how many initialisers it takes.
template <class T, class... A> consteval std::size_t FieldCount() {
    if constexpr (sizeof...(A) <= 8 && requires { T{A{}..., AnyField{}}; })
        return FieldCount<T, A..., AnyField>();
    else
        return sizeof...(A);
}
template <std::size_t N, class T> auto TieFields(const T& v) {
    if constexpr (N == 1) {
        const auto& [a] = v;
        return std::tie(a);
    } else if constexpr (N == 2) {
        const auto& [a, b] = v;
        return std::tie(a, b);
    } else if constexpr (N == 3) {
        const auto& [a, b, c] = v;
        return std::tie(a, b, c);
    } else if constexpr (N == 4) {
        const auto& [a, b, c, d] = v;
        return std::tie(a, b, c, d);
    } else if constexpr (N == 5) {
        const auto& [a, b, c, d, e] = v;
        return std::tie(a, b, c, d, e);
    } else if constexpr (N == 6) {
        const auto& [a, b, c, d, e, f] = v;
        return std::tie(a, b, c, d, e, f);
    } else if constexpr (N == 7) {
        const auto& [a, b, c, d, e, f, g] = v;
        return std::tie(a, b, c, d, e, f, g);
    } else {
        static_assert(N == 8, "records of more than eight fields need their own operator==");
        const auto& [a, b, c, d, e, f, g, h] = v;
        return std::tie(a, b, c, d, e, f, g, h);
    }
}
template <class Tuple, std::size_t... I>
bool FieldsEqual(const Tuple& x, const Tuple& y, std::index_sequence<I...>) {
    return (DefaultEqual(std::get<I>(x), std::get<I>(y)) && ...);
}
template <class T> bool DefaultEqual(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        static_assert(std::is_aggregate_v<T>, "give the value type an operator== for its equality rule");
        constexpr std::size_t n = FieldCount<T>();
        if constexpr (n == 0)
            return true;
        else
            return FieldsEqual(TieFields<n>(a), TieFields<n>(b), std::make_index_sequence<n>());
    }
}

template <class T> std::string ToText(const T& v) {
    if constexpr (requires(std::ostream & o) { o << v; }) {
        std::ostringstream s;
        s << v;
        return s.str();
    } else {
        return {};
    }
}
} // namespace Detail

template <class T> class IReadonlyBindableProperty : public IEasyEvent {
public:
    virtual T Value() const = 0;
    virtual UnRegisterHandle RegisterWithInitValue(std::function<void(T)> onValueChanged) const = 0;
    virtual UnRegisterHandle Register(std::function<void(T)> onValueChanged) const = 0;
    using IEasyEvent::Register;
    // Removes the registration behind the handle.
    virtual void UnRegister(const UnRegisterHandle& handle) const = 0;
};

template <class T> class IBindableProperty : public IReadonlyBindableProperty<T> {
public:
    virtual void SetValue(T newValue) = 0;
    virtual void SetValueWithoutEvent(T newValue) = 0;
};

template <class T> class BindableProperty : public IBindableProperty<T> {
public:
    using ComparerFn = std::function<bool(const T&, const T&)>;

    explicit BindableProperty(T defaultValue = T{}) : mValue(std::move(defaultValue)) {}
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;

    static const ComparerFn& Comparer() { return ComparerSlot(); }
    static void SetComparer(ComparerFn comparer) {
        ComparerSlot() = comparer ? std::move(comparer) : DefaultComparer();
    }
    // Replaces the rule for every property of T; returns this property so calls chain.
    BindableProperty& WithComparer(ComparerFn comparer) {
        SetComparer(std::move(comparer));
        return *this;
    }

    T Value() const override { return GetValue(); }

    void SetValue(T newValue) override {
        using A = Detail::Absence<T>;
        if (A::IsAbsent(newValue)) {
            if (A::IsAbsent(mValue)) return;
        } else if (Comparer()(newValue, mValue)) {
            return;
        }
        StoreValue(newValue);
        mOnValueChanged.Trigger(newValue);
    }

    void SetValueWithoutEvent(T newValue) override { mValue = std::move(newValue); }

    UnRegisterHandle Register(std::function<void(T)> onValueChanged) const override {
        return mOnValueChanged.Register(std::move(onValueChanged));
    }
    // Calls the listener once with the stored value, then registers it.
    UnRegisterHandle RegisterWithInitValue(std::function<void(T)> onValueChanged) const override {
        if (onValueChanged) onValueChanged(mValue);
        return Register(std::move(onValueChanged));
    }
    // IEasyEvent: a listener that ignores the value.
    UnRegisterHandle Register(std::function<void()> onEvent) override {
        return mOnValueChanged.Register(std::move(onEvent));
    }
    void UnRegister(const UnRegisterHandle& handle) const override { mOnValueChanged.UnRegister(handle); }

    std::string ToString() const { return Detail::ToText(GetValue()); }

protected:
    // Subclasses may keep the value elsewhere.
    virtual void StoreValue(const T& newValue) { mValue = newValue; }
    virtual T GetValue() const { return mValue; }

    T mValue;
    // Listeners are not part of the value: a read-only view may still register.
    mutable EasyEvent<T> mOnValueChanged;

private:
    static ComparerFn DefaultComparer() {
        return [](const T& a, const T& b) { return Detail::DefaultEqual(a, b); };
    }
    static ComparerFn& ComparerSlot() {
        static ComparerFn slot = DefaultComparer();
        return slot;
    }
};

} // namespace SDK::Core
