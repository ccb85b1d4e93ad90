#pragma once
// The engine's log. Messages go to any sink added (tests and the in-game console capture them
// all) and are echoed to stderr: warnings and errors always, information lines when verbose, and
// without the rich-text colour markup a plain console would show raw.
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
    // Echo information lines too, not only warnings and errors.
    static void SetVerbose(bool on);
    // The text without rich-text tags ("<color=...>", "</color>", "<b>", "<i>", "<size=...>").
    static std::string StripMarkup(const std::string& text);
};

} // namespace Engine
