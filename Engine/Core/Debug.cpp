/*
 * Writes each message to stderr, tagged and without markup, then hands the unchanged text to the
 * sinks. One mutex guards the sinks, the handle counter and both switches, and Write holds it
 * until the last sink returns.
 */
#include "Engine/Core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>

namespace Engine {

namespace {
struct LogState {
    // Held while sinks run, so a sink removed on one thread is never called afterwards by a
    // message logged on another. Recursive: a sink may log.
    std::recursive_mutex mutex;
    std::map<int, Debug::Sink> sinks;
    // Handles count up and are not reused, so removing an old one cannot hit a newer sink.
    int next = 1;
    bool echo = true;
    bool verbose = false;
};
// Built on first use, so logging also works while other static objects are being set up.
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
    // Echo off silences stderr whatever verbose says; the sinks still get the message.
    if (s.echo && (s.verbose || type != LogType::Log)) {
        const char* tag = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", tag, StripMarkup(message).c_str());
    }
    // Looping over the copy means such changes take effect from the next message.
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

void Debug::SetVerbose(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = on;
}

std::string Debug::StripMarkup(const std::string& text) {
    static const std::string_view tags[] = {"color", "b", "i", "size"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(text.data() + i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                // Both "/color" and "color=red" are reduced to "color" before the lookup; without
                // '=' the whole tag is kept.
                tag = tag.substr(0, tag.find('='));
                if (std::find(std::begin(tags), std::end(tags), tag) != std::end(tags)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that opens no known tag is copied alone and the scan moves on by one, so "<<b>"
        // still loses its "<b>" and leaves "<".
        out += text[i++];
    }
    return out;
}

void Debug::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

} // namespace Engine
