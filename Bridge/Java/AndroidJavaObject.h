#pragma once
// The SDK's handles on the Java side. AndroidJavaClass opens a class by its Java name and makes
// static calls and field reads; AndroidJavaObject constructs an object (or wraps one a call
// returned) and makes instance calls. Every call is written to the CallLog and answered by the
// ClassHost: on desktop by a stand-in, on a phone by the JNI host that replaces it. Calls throw
// JavaException on an unknown class, method or field, naming it.
//
//   Bridge::AndroidJavaClass player(Bridge::kPlayerClass);
//   auto activity = player.GetStatic<Bridge::AndroidJavaObject>("currentActivity");
//   auto info = Bridge::AndroidJavaClass("com.x.Client").CallStatic<Bridge::AndroidJavaObject>("get",
//   activity);
#include "Bridge/Java/JavaValue.h"
#include <memory>
#include <string>
#include <utility>

namespace Bridge {

class JavaClass;

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    AndroidJavaObject(std::nullptr_t) {}
    // Constructs a new object of the class with the constructor arguments.
    template <class... A>
    explicit AndroidJavaObject(const std::string& className, A&&... ctorArgs)
        : AndroidJavaObject(Construct(className, JavaArgs{JavaValue(std::forward<A>(ctorArgs))...})) {}
    // Wraps an object the Java side handed over.
    explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance) : _instance(std::move(instance)) {}

    bool IsNull() const { return !_instance; }
    explicit operator bool() const { return static_cast<bool>(_instance); }
    // The Java class name; empty for null.
    std::string ClassName() const;
    const std::shared_ptr<JavaInstance>& Instance() const { return _instance; }
    // Releases the handle (the object itself lives while the Java side holds it).
    void Dispose() { _instance.reset(); }

    template <class R = void, class... A> R Call(const std::string& method, A&&... args) const {
        return CallRaw(method, JavaArgs{JavaValue(std::forward<A>(args))...}).template As<R>();
    }
    template <class R> R Get(const std::string& field) const { return GetRaw(field).template As<R>(); }
    template <class T> void Set(const std::string& field, T&& value) const {
        SetRaw(field, JavaValue(std::forward<T>(value)));
    }

    JavaValue CallRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue GetRaw(const std::string& field) const;
    void SetRaw(const std::string& field, const JavaValue& value) const;

private:
    static AndroidJavaObject Construct(const std::string& className, const JavaArgs& args);
    void RequireObject(const std::string& member) const;
    std::shared_ptr<JavaInstance> _instance;
};

class AndroidJavaClass {
public:
    // Opens the class; throws JavaException when the Java side has no such class.
    explicit AndroidJavaClass(const std::string& className);

    const std::string& ClassName() const { return _name; }
    void Dispose() { _class.reset(); }

    template <class R = void, class... A> R CallStatic(const std::string& method, A&&... args) const {
        return CallStaticRaw(method, JavaArgs{JavaValue(std::forward<A>(args))...}).template As<R>();
    }
    template <class R> R GetStatic(const std::string& field) const {
        return GetStaticRaw(field).template As<R>();
    }
    template <class T> void SetStatic(const std::string& field, T&& value) const {
        SetStaticRaw(field, JavaValue(std::forward<T>(value)));
    }

    JavaValue CallStaticRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue GetStaticRaw(const std::string& field) const;
    void SetStaticRaw(const std::string& field, const JavaValue& value) const;

private:
    JavaClass& Require(const std::string& member) const;
    std::string _name;
    std::shared_ptr<JavaClass> _class;
};

} // namespace Bridge
