#pragma once
// A C++ object that implements a Java interface, so the Java side can call back into the SDK.
// Subclasses answer Invoke by method name; the Java side may call from any of its threads, so an
// Invoke must do no more than hand its work to the main thread (SDKThreadDispatcher). Proxies are
// created with std::make_shared and passed to bridge calls as arguments.
//
//   struct Listener : Bridge::AndroidJavaProxy {
//       Listener() : AndroidJavaProxy("com.x.IListener") {}
//       Bridge::JavaValue Invoke(const std::string& m, const Bridge::JavaArgs& a) override { ... }
//   };
#include "Bridge/Java/JavaValue.h"
#include <functional>
#include <memory>
#include <string>

namespace Bridge {

class AndroidJavaProxy : public std::enable_shared_from_this<AndroidJavaProxy> {
public:
    explicit AndroidJavaProxy(std::string javaInterface) : _javaInterface(std::move(javaInterface)) {}
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& javaInterface() const { return _javaInterface; }

    // One method of the interface called by the Java side. The default answers "toString" with
    // the interface name and throws JavaException for anything else.
    virtual JavaValue Invoke(const std::string& methodName, const JavaArgs& args);

private:
    std::string _javaInterface;
};

// java.lang.Runnable around an action, for calls such as the activity's "runOnUiThread".
class AndroidJavaRunnable : public AndroidJavaProxy {
public:
    explicit AndroidJavaRunnable(std::function<void()> action);
    JavaValue Invoke(const std::string& methodName, const JavaArgs& args) override;

private:
    std::function<void()> _action;
};

// How the Java side calls a proxy: records the call, invokes it and returns its result. A throw
// from the proxy is caught and logged (on a phone it would surface as a Java exception in the
// calling library, not in the game); the result is then null. A null proxy does nothing.
JavaValue CallProxy(const JavaValue& proxy, const std::string& methodName, const JavaArgs& args = {});

} // namespace Bridge
