#pragma once
// The engine's log. Messages go to stderr and to any sink added (tests capture them).
#include <functional>
#include <string>

namespace Engine {

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogType type, const std::string& message);

    // Returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    // Stderr echo; off in the tests unless asked for.
    static void SetEcho(bool on);
};

} // namespace Engine
