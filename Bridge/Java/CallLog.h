#pragma once
// Every call that crosses the Java bridge, in order: what the SDK sent to the Java side
// (constructions, static and instance calls, field reads and writes) and what the Java side
// called back on proxies. Tests assert on it; stand-ins add their own notes with Record.
// Thread-safe: calls arrive from the main thread and from the Java side's threads.
#include "Bridge/Java/JavaValue.h"
#include <cstddef>
#include <string>
#include <vector>

namespace Bridge {

enum class CallKind { New, Static, GetStatic, SetStatic, Instance, Get, Set, Callback };

struct JavaCall {
    CallKind kind;
    std::string className; // for callbacks, the proxy's interface
    std::string member;    // method or field; empty for New
    JavaArgs args;         // for Set and SetStatic, the value
    bool onMainThread = false;
};

class CallLog {
public:
    static void Record(JavaCall call);
    static std::vector<JavaCall> Calls();
    // The calls to one member of one class (member "" matches all members), in order.
    static std::vector<JavaCall> Find(const std::string& className, const std::string& member = "");
    static std::size_t Count(const std::string& className, const std::string& member = "");
    static void Clear();
    // Marks the calling thread as the main thread for onMainThread (the boot and tests call it).
    static void SetMainThread();
};

} // namespace Bridge
