#pragma once
// Whole-file writes that never leave a half-written file behind, and the "set aside" step for a
// file that could not be read. PlayerPrefs and the framework's settings store both keep their
// data this way: the bytes go to a temporary file in the same directory, are flushed to the disk,
// and the temporary file is renamed over the old one, so a reader sees either the old or the new
// file, never a mix. A file that cannot be parsed is renamed aside so it is kept for inspection
// and never overwritten. Temporary names carry the process id and a random part and are created
// exclusively, so an orphan of a killed process can never block a later write.
#include <string>

namespace Engine {

class AtomicFile {
public:
    // Replaces path with bytes. Creates the parent directory when missing. On failure the old
    // file is left as it was, no temporary file remains, error says what failed and false returns.
    static bool WriteAtomically(const std::string& path, const std::string& bytes,
                                std::string* error = nullptr);
    // Reads the whole file. False (and error) when it cannot be opened or read; exists tells apart
    // a missing file from an unreadable one.
    static bool Read(const std::string& path, std::string& bytes, bool* exists = nullptr,
                     std::string* error = nullptr);
    // Removes the temporary files a killed process left beside path: every "<path>.tmp-*" except
    // a fresh one of another process that still runs (it may be writing right now). Stores call
    // it when they open. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& path);
    // Renames path to "<path>.corrupt-<UTC timestamp>" (with a counter when that name is taken).
    // Returns the new name, or "" when the rename failed.
    static std::string SetAside(const std::string& path, std::string* error = nullptr);
};

} // namespace Engine
