#pragma once
// A value passed across the Java bridge: the argument and return type of every bridge call. It
// holds null, a boolean, a 32- or 64-bit integer, a float, a double, a string, a Java-side object
// or a C++ proxy that implements a Java interface. Conversions follow Java's widening rules
// (int to long, float to double, int to float or double); anything else is a JavaException.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Bridge {

class JavaInstance;
class AndroidJavaProxy;
class AndroidJavaObject;

// A Java-side failure seen from C++: an unknown class, method or field, a bad argument, or an
// exception thrown by the Java side. The message names what failed.
class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

enum class JavaType { Null, Bool, Int, Long, Float, Double, String, Object, Proxy };

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool b) : _v(b) {}
    JavaValue(int i) : _v(static_cast<std::int32_t>(i)) {}
    JavaValue(std::int64_t l) : _v(l) {}
    JavaValue(float f) : _v(f) {}
    JavaValue(double d) : _v(d) {}
    JavaValue(const char* s) : _v(std::string(s ? s : "")) {}
    JavaValue(std::string s) : _v(std::move(s)) {}
    JavaValue(std::shared_ptr<JavaInstance> o);
    JavaValue(const AndroidJavaObject& o);
    JavaValue(std::shared_ptr<AndroidJavaProxy> p);
    template <class P, class = std::enable_if_t<std::is_base_of_v<AndroidJavaProxy, P> &&
                                                !std::is_same_v<P, AndroidJavaProxy>>>
    JavaValue(std::shared_ptr<P> p) : JavaValue(std::static_pointer_cast<AndroidJavaProxy>(std::move(p))) {}

    JavaType type() const;
    bool IsNull() const { return type() == JavaType::Null; }

    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // Null reads as the empty string.
    std::string AsString() const;
    // Null reads as a null object or proxy.
    std::shared_ptr<JavaInstance> AsInstance() const;
    std::shared_ptr<AndroidJavaProxy> AsProxy() const;
    AndroidJavaObject AsObject() const;

    // Typed read for the bridge's call templates: void, bool, int, int64_t, float, double,
    // std::string, AndroidJavaObject or JavaValue.
    template <class R> R As() const;

    // Text for logs and call records: null as "null", strings bare, objects by class name.
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::shared_ptr<JavaInstance>, std::shared_ptr<AndroidJavaProxy>>
        _v;
};

template <> void JavaValue::As<void>() const;
template <> bool JavaValue::As<bool>() const;
template <> int JavaValue::As<int>() const;
template <> std::int64_t JavaValue::As<std::int64_t>() const;
template <> float JavaValue::As<float>() const;
template <> double JavaValue::As<double>() const;
template <> std::string JavaValue::As<std::string>() const;
template <> AndroidJavaObject JavaValue::As<AndroidJavaObject>() const;
template <> JavaValue JavaValue::As<JavaValue>() const;

using JavaArgs = std::vector<JavaValue>;

} // namespace Bridge
