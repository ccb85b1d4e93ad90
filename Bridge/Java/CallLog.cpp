/*
 * Collects bridge calls in one process-wide list, guarded by a mutex that also covers the main
 * thread's id. Readers get copies, so they can walk a result while other threads keep recording.
 */
#include "Bridge/Java/CallLog.h"

#include <mutex>
#include <thread>

namespace Bridge {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<JavaCall> calls;
    // Starts as whichever thread first touches the log, until SetMainThread replaces it.
    std::thread::id mainThread = std::this_thread::get_id();
};
LogState& State() {
    static LogState s;
    return s;
}
} // namespace

// Overwrites any onMainThread value the caller set, judging by the thread that is recording.
void CallLog::Record(JavaCall call) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    call.onMainThread = std::this_thread::get_id() == s.mainThread;
    s.calls.push_back(std::move(call));
}

std::vector<JavaCall> CallLog::Calls() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::vector<JavaCall> CallLog::Find(const std::string& className, const std::string& member) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<JavaCall> out;
    for (auto& c : s.calls)
        if (c.className == className && (member.empty() || c.member == member)) out.push_back(c);
    return out;
}

std::size_t CallLog::Count(const std::string& className, const std::string& member) {
    return Find(className, member).size();
}

void CallLog::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
}

// Affects later records only; entries already logged keep their flag, and Clear keeps the chosen
// thread.
void CallLog::SetMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

} // namespace Bridge
