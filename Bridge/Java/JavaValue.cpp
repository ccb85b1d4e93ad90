/*
 * Builds and reads the tagged value that carries bridge arguments and results. The variant's
 * active alternative is the only record of the type: type() turns its index into a JavaType, and a
 * checked read tests for the alternatives it accepts and otherwise ends in Mismatch, which throws
 * JavaException. The As specialisations forward to those reads, while ToString renders what is
 * held without converting it. The pointer constructors turn a null pointer into the null value, so
 * such a value reports IsNull.
 */
#include "Bridge/Java/JavaValue.h"

#include "Bridge/Java/AndroidJavaObject.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "Bridge/Java/ClassHost.h"
#include <sstream>

namespace Bridge {

namespace {
const char* TypeName(JavaType t) {
    switch (t) {
    case JavaType::Null:
        return "null";
    case JavaType::Bool:
        return "boolean";
    case JavaType::Int:
        return "int";
    case JavaType::Long:
        return "long";
    case JavaType::Float:
        return "float";
    case JavaType::Double:
        return "double";
    case JavaType::String:
        return "String";
    case JavaType::Object:
        return "Object";
    case JavaType::Proxy:
        return "Proxy";
    }
    return "?";
}
// Being [[noreturn]], this lets the readers that call it end without a return statement.
[[noreturn]] void Mismatch(JavaType have, const char* want) {
    throw JavaException(std::string("java.lang.ClassCastException: ") + TypeName(have) +
                        " cannot be read as " + want);
}
} // namespace

// A null pointer leaves the variant empty, so ToString takes its null case instead of
// dereferencing the pointer.
JavaValue::JavaValue(std::shared_ptr<JavaInstance> o) {
    if (o) _v = std::move(o);
}
JavaValue::JavaValue(const AndroidJavaObject& o) {
    if (o.Instance()) _v = o.Instance();
}
JavaValue::JavaValue(std::shared_ptr<AndroidJavaProxy> p) {
    if (p) _v = std::move(p);
}

// The enum order must match the variant's alternatives in the header: std::int32_t is alternative
// 2 and JavaType::Int is 2. Inserting a type in one list alone would mislabel the ones after it.
JavaType JavaValue::type() const {
    return static_cast<JavaType>(_v.index());
}

bool JavaValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&_v)) return *b;
    Mismatch(type(), "boolean");
}
// Only a stored int is accepted; a long holding 5 throws rather than being narrowed.
std::int32_t JavaValue::AsInt() const {
    if (auto* i = std::get_if<std::int32_t>(&_v)) return *i;
    Mismatch(type(), "int");
}
std::int64_t JavaValue::AsLong() const {
    if (auto* i = std::get_if<std::int32_t>(&_v)) return *i;
    if (auto* l = std::get_if<std::int64_t>(&_v)) return *l;
    Mismatch(type(), "long");
}
// Ints above 16777216 may round: 16777217 reads as 16777216. A stored double or long throws.
float JavaValue::AsFloat() const {
    if (auto* f = std::get_if<float>(&_v)) return *f;
    if (auto* i = std::get_if<std::int32_t>(&_v)) return static_cast<float>(*i);
    Mismatch(type(), "float");
}
// A float 0.1 widens to about 0.100000001, and a long beyond 2^53 may round.
double JavaValue::AsDouble() const {
    if (auto* d = std::get_if<double>(&_v)) return *d;
    if (auto* f = std::get_if<float>(&_v)) return *f;
    if (auto* i = std::get_if<std::int32_t>(&_v)) return *i;
    if (auto* l = std::get_if<std::int64_t>(&_v)) return static_cast<double>(*l);
    Mismatch(type(), "double");
}
// A stored number throws here; ToString is the call that turns one into text.
std::string JavaValue::AsString() const {
    if (IsNull()) return {};
    if (auto* s = std::get_if<std::string>(&_v)) return *s;
    Mismatch(type(), "String");
}
std::shared_ptr<JavaInstance> JavaValue::AsInstance() const {
    if (IsNull()) return nullptr;
    if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&_v)) return *o;
    Mismatch(type(), "Object");
}
std::shared_ptr<AndroidJavaProxy> JavaValue::AsProxy() const {
    if (IsNull()) return nullptr;
    if (auto* p = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&_v)) return *p;
    Mismatch(type(), "Proxy");
}
AndroidJavaObject JavaValue::AsObject() const {
    return AndroidJavaObject(AsInstance());
}

// Reads nothing, so a call whose result is unwanted accepts any stored type.
template <> void JavaValue::As<void>() const {}
template <> bool JavaValue::As<bool>() const {
    return AsBool();
}
template <> int JavaValue::As<int>() const {
    return AsInt();
}
template <> std::int64_t JavaValue::As<std::int64_t>() const {
    return AsLong();
}
template <> float JavaValue::As<float>() const {
    return AsFloat();
}
template <> double JavaValue::As<double>() const {
    return AsDouble();
}
template <> std::string JavaValue::As<std::string>() const {
    return AsString();
}
template <> AndroidJavaObject JavaValue::As<AndroidJavaObject>() const {
    return AsObject();
}
template <> JavaValue JavaValue::As<JavaValue>() const {
    return *this;
}

std::string JavaValue::ToString() const {
    switch (type()) {
    case JavaType::Null:
        return "null";
    case JavaType::Bool:
        return std::get<bool>(_v) ? "true" : "false";
    case JavaType::Int:
        return std::to_string(std::get<std::int32_t>(_v));
    case JavaType::Long:
        return std::to_string(std::get<std::int64_t>(_v));
    case JavaType::Float: {
        // Default stream formatting keeps six significant digits, so 1234567.0 becomes
        // 1.23457e+06.
        std::ostringstream s;
        s << std::get<float>(_v);
        return s.str();
    }
    case JavaType::Double: {
        std::ostringstream s;
        s << std::get<double>(_v);
        return s.str();
    }
    case JavaType::String:
        return std::get<std::string>(_v);
    case JavaType::Object:
        return std::get<std::shared_ptr<JavaInstance>>(_v)->ToString();
    case JavaType::Proxy:
        return std::get<std::shared_ptr<AndroidJavaProxy>>(_v)->javaInterface();
    }
    return {};
}

} // namespace Bridge
