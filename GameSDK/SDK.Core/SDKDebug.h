#pragma once
// The SDK's log: every line reads "SDKDebug: <message>", at information, warning or error
// level, on the engine's log. Always on; callable from any thread.
#include <exception>
#include <string>

namespace SDK::Core {

class SDKDebug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // The exception's own text, without the prefix, at error level.
    static void LogException(const std::exception& exception);
};

} // namespace SDK::Core
