#pragma once
// The desktop's Java side: a registry from Java class names to stand-in classes. Bridge/Services
// registers its stand-ins here at start-up (Bridge::Services::InstallDesktopServices); tests
// register their own or replace one. A lookup of a name nobody registered throws a JavaException
// that names the class, as a phone would for a missing library.
//
// JavaClass is a class's statics and constructors, JavaInstance one object. StandInClass and
// StandInObject build small stand-ins from lambdas, method by method, so a constant class or a
// builder needs no class of its own.
#include "Bridge/Java/JavaValue.h"
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {
class Application;
}

namespace Bridge {

class JavaInstance : public std::enable_shared_from_this<JavaInstance> {
public:
    explicit JavaInstance(std::string className) : _className(std::move(className)) {}
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const std::string& className() const { return _className; }
    // Defaults: "toString" answers ToString(); any other method or field throws.
    virtual JavaValue Call(const std::string& method, const JavaArgs& args);
    virtual JavaValue Get(const std::string& field);
    virtual void Set(const std::string& field, const JavaValue& value);
    virtual std::string ToString() const { return _className; }

protected:
    [[noreturn]] void NoSuchMethod(const std::string& method) const;
    [[noreturn]] void NoSuchField(const std::string& field) const;

private:
    std::string _className;
};

class JavaClass {
public:
    explicit JavaClass(std::string name) : _name(std::move(name)) {}
    virtual ~JavaClass() = default;
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const std::string& name() const { return _name; }
    // Defaults throw the matching Java error naming class and member.
    virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args);
    virtual JavaValue GetStatic(const std::string& field);
    virtual void SetStatic(const std::string& field, const JavaValue& value);
    virtual std::shared_ptr<JavaInstance> New(const JavaArgs& args);

protected:
    [[noreturn]] void NoSuchMethod(const std::string& method) const;
    [[noreturn]] void NoSuchField(const std::string& field) const;

private:
    std::string _name;
};

using JavaMethod = std::function<JavaValue(const JavaArgs&)>;

// An object whose methods and fields are set one by one. Thread-safe for calls; set it up
// before handing it out.
class StandInObject : public JavaInstance {
public:
    explicit StandInObject(std::string className) : JavaInstance(std::move(className)) {}
    StandInObject& On(const std::string& method, JavaMethod fn);
    StandInObject& Field(const std::string& field, JavaValue value);
    JavaValue Call(const std::string& method, const JavaArgs& args) override;
    JavaValue Get(const std::string& field) override;
    void Set(const std::string& field, const JavaValue& value) override;

private:
    std::mutex _mutex;
    std::map<std::string, JavaMethod> _methods;
    std::map<std::string, JavaValue> _fields;
};

// A class whose static methods, static fields and constructor are set one by one.
class StandInClass : public JavaClass {
public:
    using Constructor = std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)>;
    explicit StandInClass(std::string name) : JavaClass(std::move(name)) {}
    StandInClass& OnStatic(const std::string& method, JavaMethod fn);
    StandInClass& StaticField(const std::string& field, JavaValue value);
    StandInClass& OnNew(Constructor fn);
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;
    JavaValue GetStatic(const std::string& field) override;
    void SetStatic(const std::string& field, const JavaValue& value) override;
    std::shared_ptr<JavaInstance> New(const JavaArgs& args) override;

private:
    std::mutex _mutex;
    std::map<std::string, JavaMethod> _methods;
    std::map<std::string, JavaValue> _fields;
    Constructor _constructor;
};

class ClassHost {
public:
    // Adds or replaces the class of that name.
    static void Register(std::shared_ptr<JavaClass> javaClass);
    static void Unregister(const std::string& name);
    // The class, or a JavaException "java.lang.ClassNotFoundException: <name>".
    static std::shared_ptr<JavaClass> Find(const std::string& name);
    static bool Has(const std::string& name);
    // Forgets every class (tests start from a clean Java side).
    static void Clear();

    // Hooks the Java side's threads into the frame: delayed Java-side work is released at the
    // start of each frame (Poll phase) and the frame waits briefly for it, so callbacks reach
    // the main-thread queue in a predictable frame.
    static void Install(Engine::Application& app);
};

} // namespace Bridge
