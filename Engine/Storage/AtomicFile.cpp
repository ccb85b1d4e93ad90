/*
 * Replaces a file by writing a uniquely named temporary beside it, flushing that to the disk,
 * renaming it over the target and then syncing the directory. The cleanup recognises leftovers by
 * the same name pattern and reads the writer's pid back out of the name. An unusable file is
 * renamed to a time-stamped name that is not taken yet.
 */
#include "Engine/Storage/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Reads errno, so it must run right after the failing call, before another call can change it.
std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the
        // other 6. EINTR means a signal arrived before anything was written, so the same call is
        // repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// After a rename the directory entry itself must reach the disk too; a failure here is not worth
// failing the write for (some file systems refuse fsync on directories).
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr const char* kTempInfix = ".tmp-";

std::string RandomHex() {
    static std::mutex mutex;
    static std::mt19937_64 engine{
        std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32 ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::uint64_t v;
    {
        // Each draw changes the engine's state, so threads must take turns.
        std::lock_guard lock(mutex);
        v = engine();
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The pid in "<pid>-<rest>", or 0 when the name has none.
pid_t PidOf(const std::string& suffix) {
    // At most 9 digits are read, so the value cannot overflow. "1234-ab" gives 1234; a tenth digit
    // or a missing '-' gives 0.
    pid_t pid = 0;
    std::size_t i = 0;
    for (; i < suffix.size() && i < 9 && std::isdigit(static_cast<unsigned char>(suffix[i])); ++i)
        pid = pid * 10 + (suffix[i] - '0');
    return i > 0 && i < suffix.size() && suffix[i] == '-' ? pid : 0;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

} // namespace

bool AtomicFile::WriteAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            SetError(error, "cannot create directory " + dir.string() + ": " + ec.message());
            return false;
        }
    }
    // Unique across processes and runs: the pid alone repeats (containers start the game as the
    // same pid every time), so a random part follows it, and a name that exists is never reused.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + kTempInfix + std::to_string(::getpid()) + "-" + RandomHex();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name that is already taken is worth another try; other errors, such as a missing
        // permission, end the loop.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, Errno("cannot create", temp));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // The text is built now because close() and unlink() below may overwrite errno.
    std::string failure = ok ? "" : Errno("cannot write", temp);
    // The data must be on the disk before the rename, or a power loss could leave the final name
    // on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = Errno("cannot flush", temp);
    }
    // close() runs even after a failure, to free the descriptor; its own error counts only when
    // nothing failed before, so the first cause is reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = Errno("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = Errno("cannot replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, failure);
        return false;
    }
    SyncDirectory(dir);
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& bytes, bool* exists, std::string* error) {
    bytes.clear();
    std::error_code ec;
    bool present = std::filesystem::exists(path, ec);
    if (exists) *exists = present;
    if (!present) {
        SetError(error, "no file " + path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, Errno("cannot open", path));
        return false;
    }
    std::ostringstream s;
    // An empty file copies nothing, which sets the fail bit of s but not of in, so it reads as
    // success with empty bytes.
    s << in.rdbuf();
    if (in.bad()) {
        SetError(error, "cannot read " + path);
        return false;
    }
    bytes = s.str();
    return true;
}

int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string prefix = target.filename().string() + kTempInfix;
    // A write takes milliseconds; a temporary this old is an orphan whoever owns the pid now.
    constexpr auto kFresh = std::chrono::minutes(1);
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        pid_t pid = PidOf(name.substr(prefix.size()));
        // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
        // Names with our own pid or with none skip the age test and go at once, so this has to run
        // before this process starts writing to path.
        if (pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM)) {
            std::error_code tec;
            auto age = fs::file_time_type::clock::now() - fs::last_write_time(it->path(), tec);
            if (!tec && age < kFresh) continue;
        }
        std::error_code rec;
        // Directories stay. For a symlink, remove() deletes the link and not its target.
        if (!it->is_symlink(rec) && !it->is_regular_file(rec)) continue;
        if (fs::remove(it->path(), rec)) ++removed;
    }
    return removed;
}

std::string AtomicFile::SetAside(const std::string& path, std::string* error) {
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string name = base;
    std::error_code ec;
    // exists() follows links, so a dangling link shows up only in is_symlink(), and rename() would
    // replace either one. The stamp counts whole seconds, so names taken within the same second
    // lead on to "-1", then "-2".
    for (int i = 1; std::filesystem::exists(name, ec) || std::filesystem::is_symlink(name, ec); ++i)
        name = base + "-" + std::to_string(i);
    if (::rename(path.c_str(), name.c_str()) != 0) {
        SetError(error, Errno("cannot rename", path));
        return "";
    }
    return name;
}

} // namespace Engine
