/*
 * Carries calls from the Java side into C++ proxies. CallProxy unwraps the value, logs the call
 * and runs the virtual Invoke; subclasses answer the methods they know and pass the rest to the
 * base, which throws. CallProxy turns that throw into an error log and a null result.
 */
#include "Bridge/Java/AndroidJavaProxy.h"

#include "Bridge/Java/CallLog.h"
#include "Engine/Core/Debug.h"

namespace Bridge {

JavaValue AndroidJavaProxy::Invoke(const std::string& methodName, const JavaArgs& args) {
    if (methodName == "toString" && args.empty()) return JavaValue(_javaInterface);
    throw JavaException("java.lang.NoSuchMethodError: " + _javaInterface + "." + methodName +
                        " is not implemented by the proxy");
}

AndroidJavaRunnable::AndroidJavaRunnable(std::function<void()> action)
    : AndroidJavaProxy("java.lang.Runnable"), _action(std::move(action)) {}

// Only "run" without arguments reaches the action; "run" with one argument falls through to the
// base and throws. An empty action is accepted and does nothing.
JavaValue AndroidJavaRunnable::Invoke(const std::string& methodName, const JavaArgs& args) {
    if (methodName == "run" && args.empty()) {
        if (_action) _action();
        return {};
    }
    return AndroidJavaProxy::Invoke(methodName, args);
}

// The local shared pointer keeps the proxy alive until Invoke returns, even if the callback drops
// the other references.
JavaValue CallProxy(const JavaValue& proxyValue, const std::string& methodName, const JavaArgs& args) {
    std::shared_ptr<AndroidJavaProxy> proxy;
    try {
        proxy = proxyValue.AsProxy();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Java callback ") + methodName +
                                " on a value that is no proxy: " + e.what());
        return {};
    }
    if (!proxy) return {};
    // Recorded before Invoke, so the callback precedes any bridge calls it makes in the log.
    CallLog::Record({CallKind::Callback, proxy->javaInterface(), methodName, args});
    try {
        return proxy->Invoke(methodName, args);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Java callback " + proxy->javaInterface() + "." + methodName +
                                " threw: " + e.what());
    } catch (...) {
        Engine::Debug::LogError("Java callback " + proxy->javaInterface() + "." + methodName + " threw");
    }
    return {};
}

} // namespace Bridge
