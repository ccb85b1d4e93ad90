#pragma once
// Builds the desktop's Java side: registers every stand-in with the ClassHost and hooks the
// Java-side threads and the app-state notifier into the application. The boot sequence calls
// InstallDesktopServices once, before the SDK starts; tests call it in their set-up (and
// ResetDesktopServices in their tear-down). Stand-ins that keep records write them as JSON lines
// into the data dir when one is given, and always into the CallLog.
#include <cstdint>
#include <string>

namespace Engine {
class Application;
}

namespace Bridge::Services {

// dataDir may be empty (records stay in memory).
void InstallDesktopServices(Engine::Application& app, const std::string& dataDir);
// Forgets the registered classes, the call log, pending Java-side work and every stand-in's
// settings and state.
void ResetDesktopServices();

// The data dir given to InstallDesktopServices ("" when none).
const std::string& DataDir();
// Appends one line to a record file in the data dir; thread-safe. Does nothing without a dir.
// A file that has reached kRecordFileLimit is first moved to "<name>.1" (replacing the one
// there), so each record keeps at most two files.
void AppendRecord(const std::string& fileName, const std::string& line);
inline constexpr std::uintmax_t kRecordFileLimit = 1024 * 1024;

} // namespace Bridge::Services
