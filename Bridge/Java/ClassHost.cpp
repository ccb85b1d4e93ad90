#include "Bridge/Java/ClassHost.h"

#include "Bridge/Java/JavaThreads.h"
#include "Engine/App/Application.h"

namespace Bridge {

// Overrides fall back to this for methods they don't know, which keeps "toString" working for
// them. With arguments, "toString" counts as unknown and throws.
JavaValue JavaInstance::Call(const std::string& method, const JavaArgs& args) {
    if (method == "toString" && args.empty()) return JavaValue(ToString());
    NoSuchMethod(method);
}
JavaValue JavaInstance::Get(const std::string& field) {
    NoSuchField(field);
}
void JavaInstance::Set(const std::string& field, const JavaValue&) {
    NoSuchField(field);
}
void JavaInstance::NoSuchMethod(const std::string& method) const {
    throw JavaException("java.lang.NoSuchMethodError: " + _className + "." + method);
}
void JavaInstance::NoSuchField(const std::string& field) const {
    throw JavaException("java.lang.NoSuchFieldError: " + _className + "." + field);
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs&) {
    NoSuchMethod(method);
}
JavaValue JavaClass::GetStatic(const std::string& field) {
    NoSuchField(field);
}
void JavaClass::SetStatic(const std::string& field, const JavaValue&) {
    NoSuchField(field);
}
// Java's internal name for a constructor is "<init>", so a class without one reports that as the
// missing method.
std::shared_ptr<JavaInstance> JavaClass::New(const JavaArgs&) {
    NoSuchMethod("<init>");
}
void JavaClass::NoSuchMethod(const std::string& method) const {
    throw JavaException("java.lang.NoSuchMethodError: " + _name + "." + method);
}
void JavaClass::NoSuchField(const std::string& field) const {
    throw JavaException("java.lang.NoSuchFieldError: " + _name + "." + field);
}

// Setting a name again replaces its method. Returns the object itself so that setup calls can be
// chained.
StandInObject& StandInObject::On(const std::string& method, JavaMethod fn) {
    std::lock_guard lock(_mutex);
    _methods[method] = std::move(fn);
    return *this;
}
StandInObject& StandInObject::Field(const std::string& field, JavaValue value) {
    std::lock_guard lock(_mutex);
    _fields[field] = std::move(value);
    return *this;
}
// Works on a copy of the function, so replacing the method from another thread, or from within
// itself, can't destroy the one that is running. An empty function counts as not set.
JavaValue StandInObject::Call(const std::string& method, const JavaArgs& args) {
    JavaMethod fn;
    {
        std::lock_guard lock(_mutex);
        auto it = _methods.find(method);
        if (it != _methods.end()) fn = it->second;
    }
    // Called outside the lock: a method may call back into this object.
    if (fn) return fn(args);
    return JavaInstance::Call(method, args);
}
// NoSuchField never returns, so the iterator is valid at the last line.
JavaValue StandInObject::Get(const std::string& field) {
    std::lock_guard lock(_mutex);
    auto it = _fields.find(field);
    if (it == _fields.end()) NoSuchField(field);
    return it->second;
}
// Creates the field if it is missing, unlike the base class, which throws; a later Get then finds
// it.
void StandInObject::Set(const std::string& field, const JavaValue& value) {
    std::lock_guard lock(_mutex);
    _fields[field] = value;
}

StandInClass& StandInClass::OnStatic(const std::string& method, JavaMethod fn) {
    std::lock_guard lock(_mutex);
    _methods[method] = std::move(fn);
    return *this;
}
StandInClass& StandInClass::StaticField(const std::string& field, JavaValue value) {
    std::lock_guard lock(_mutex);
    _fields[field] = std::move(value);
    return *this;
}
StandInClass& StandInClass::OnNew(Constructor fn) {
    std::lock_guard lock(_mutex);
    _constructor = std::move(fn);
    return *this;
}
// Same copy-then-call pattern as StandInObject::Call, but there is no "toString" fallback: a name
// without a function throws.
JavaValue StandInClass::CallStatic(const std::string& method, const JavaArgs& args) {
    JavaMethod fn;
    {
        std::lock_guard lock(_mutex);
        auto it = _methods.find(method);
        if (it != _methods.end()) fn = it->second;
    }
    if (!fn) NoSuchMethod(method);
    return fn(args);
}
JavaValue StandInClass::GetStatic(const std::string& field) {
    std::lock_guard lock(_mutex);
    auto it = _fields.find(field);
    if (it == _fields.end()) NoSuchField(field);
    return it->second;
}
void StandInClass::SetStatic(const std::string& field, const JavaValue& value) {
    std::lock_guard lock(_mutex);
    _fields[field] = value;
}
// May return null if the constructor function does; AndroidJavaObject::Construct turns that into
// an InstantiationException.
std::shared_ptr<JavaInstance> StandInClass::New(const JavaArgs& args) {
    Constructor fn;
    {
        std::lock_guard lock(_mutex);
        fn = _constructor;
    }
    if (!fn) NoSuchMethod("<init>");
    return fn(args);
}

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<JavaClass>> classes;
};
Registry& Classes() {
    static Registry r;
    return r;
}
} // namespace

void ClassHost::Register(std::shared_ptr<JavaClass> javaClass) {
    if (!javaClass) return;
    auto& r = Classes();
    std::lock_guard lock(r.mutex);
    // The move is only a cast until the assignment runs, so name() still reads a valid pointer
    // when the key is computed.
    r.classes[javaClass->name()] = std::move(javaClass);
}

void ClassHost::Unregister(const std::string& name) {
    auto& r = Classes();
    std::lock_guard lock(r.mutex);
    r.classes.erase(name);
}

// Returns shared ownership, so the class stays alive for the caller after Unregister, Clear or a
// replacement.
std::shared_ptr<JavaClass> ClassHost::Find(const std::string& name) {
    auto& r = Classes();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    if (it == r.classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + name);
    return it->second;
}

bool ClassHost::Has(const std::string& name) {
    auto& r = Classes();
    std::lock_guard lock(r.mutex);
    return r.classes.count(name) > 0;
}

void ClassHost::Clear() {
    // The classes are swapped out and destroyed after the lock is released, so a destructor that
    // reaches back into ClassHost doesn't deadlock.
    std::map<std::string, std::shared_ptr<JavaClass>> old;
    {
        auto& r = Classes();
        std::lock_guard lock(r.mutex);
        old.swap(r.classes);
    }
}

void ClassHost::Install(Engine::Application& app) {
    // Early in the poll phase, so callbacks due this frame are queued before the SDK drains.
    app.AddPhaseHook(Engine::FramePhase::Poll, -1000, [] { JavaThreads::Tick(); });
}

} // namespace Bridge
