#include "Engine/Core/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {

namespace {
struct LogState {
    // Held while sinks run, so a sink removed on one thread is never called afterwards by a
    // message logged on another. Recursive: a sink may log.
    std::recursive_mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int next = 1;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
} // namespace

void Debug::Log(const std::string& m) {
    Write(LogType::Log, m);
}
void Debug::LogWarning(const std::string& m) {
    Write(LogType::Warning, m);
}
void Debug::LogError(const std::string& m) {
    Write(LogType::Error, m);
}

void Debug::Write(LogType type, const std::string& message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        const char* tag = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", tag, message.c_str());
    }
    auto sinks = s.sinks; // a sink may add or remove sinks
    for (auto& [id, sink] : sinks)
        sink(type, message);
}

int Debug::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Debug::RemoveSink(int handle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
}

void Debug::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

} // namespace Engine
