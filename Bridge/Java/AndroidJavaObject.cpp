/*
 * Turns typed bridge calls into log entries and virtual calls on the Java-side object or class
 * that a handle holds. Each raw call first records itself in CallLog, then checks that the handle
 * still holds something, then forwards. That order means a call that fails is still in the log.
 * Classes come from ClassHost by name, and the shared pointer keeps them usable by this handle
 * even if the registry later drops or replaces them.
 */
#include "Bridge/Java/AndroidJavaObject.h"

#include "Bridge/Java/CallLog.h"
#include "Bridge/Java/ClassHost.h"

namespace Bridge {

std::string AndroidJavaObject::ClassName() const {
    return _instance ? _instance->className() : std::string();
}

void AndroidJavaObject::RequireObject(const std::string& member) const {
    if (!_instance) throw JavaException("java.lang.NullPointerException: " + member + " on a null object");
}

// The attempt is logged before the lookup, so an unknown class leaves a New entry and then throws.
// A constructor that returns null becomes an exception, so a constructed handle is never null at
// birth.
AndroidJavaObject AndroidJavaObject::Construct(const std::string& className, const JavaArgs& args) {
    CallLog::Record({CallKind::New, className, "", args});
    auto cls = ClassHost::Find(className);
    auto instance = cls->New(args);
    if (!instance) throw JavaException("java.lang.InstantiationException: " + className);
    return AndroidJavaObject(std::move(instance));
}

// On a null handle the entry has an empty class name, and RequireObject then throws with the
// method name.
JavaValue AndroidJavaObject::CallRaw(const std::string& method, const JavaArgs& args) const {
    CallLog::Record({CallKind::Instance, ClassName(), method, args});
    RequireObject(method);
    return _instance->Call(method, args);
}

JavaValue AndroidJavaObject::GetRaw(const std::string& field) const {
    CallLog::Record({CallKind::Get, ClassName(), field, {}});
    RequireObject(field);
    return _instance->Get(field);
}

void AndroidJavaObject::SetRaw(const std::string& field, const JavaValue& value) const {
    CallLog::Record({CallKind::Set, ClassName(), field, {value}});
    RequireObject(field);
    _instance->Set(field, value);
}

AndroidJavaClass::AndroidJavaClass(const std::string& className)
    : _name(className), _class(ClassHost::Find(className)) {}

// Find either returns a class or throws, so a null pointer here means the handle was released. The
// name outlives Dispose, which lets the log entry and this message still identify the class.
JavaClass& AndroidJavaClass::Require(const std::string& member) const {
    if (!_class)
        throw JavaException("java.lang.IllegalStateException: " + _name + " used after Dispose (" + member +
                            ")");
    return *_class;
}

JavaValue AndroidJavaClass::CallStaticRaw(const std::string& method, const JavaArgs& args) const {
    CallLog::Record({CallKind::Static, _name, method, args});
    return Require(method).CallStatic(method, args);
}

JavaValue AndroidJavaClass::GetStaticRaw(const std::string& field) const {
    CallLog::Record({CallKind::GetStatic, _name, field, {}});
    return Require(field).GetStatic(field);
}

void AndroidJavaClass::SetStaticRaw(const std::string& field, const JavaValue& value) const {
    CallLog::Record({CallKind::SetStatic, _name, field, {value}});
    Require(field).SetStatic(field, value);
}

} // namespace Bridge
