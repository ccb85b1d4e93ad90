/*
 * Reads files below the project's "Assets" folder as text or JSON, at once or deferred to a later
 * frame. A path is first checked as text, then opened relative to the root folder, and the opened
 * file itself is verified before its bytes are read. Failures travel as an AssetError to the
 * caller, or to the log when the caller passed none. Deferred requests wait in a shared queue that
 * Update empties on the main thread, from a Framework hook placed on the current Application.
 * Quitting that application drops whatever is still waiting.
 */
#include "Engine/Assets/Assets.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/Scene.h"
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Engine {

namespace {

struct Request {
    int id;
    std::string path;
    Assets::TextCallback done;
};

// One shared state for the process, with no lock, so the functions using it belong on one thread.
// pending stays sorted by id, because ids rise and new requests go to the back; Update relies on
// that.
struct State {
    std::string root = QB_SOURCE_DIR;
    std::deque<Request> pending;
    int nextId = 1;
    Application* installedOn = nullptr;
    int hookHandle = 0;
};

State& S() {
    static State s;
    return s;
}

// Returns false so that a check can fill in the error and fail in one statement. A null error is
// allowed and drops the message.
bool Fail(AssetError* error, const std::string& path, const std::string& what) {
    if (error) {
        error->path = path;
        error->message = path + ": " + what;
    }
    return false;
}

void Report(const AssetError& e, AssetError* error) {
    if (error)
        *error = e;
    else
        Debug::LogError(e.message);
}

// Checks the spelling of an asset path; the file system is consulted afterwards.
bool CheckSpelling(const std::string& p, AssetError* error) {
    if (p.empty()) return Fail(error, "(empty path)", "empty asset path");
    // The path is later handed to the system as a C string, which would end at the NUL and name a
    // different file.
    if (p.find('\0') != std::string::npos) return Fail(error, p, "asset path contains a NUL character");
    if (p.find('\\') != std::string::npos) return Fail(error, p, "asset path contains a backslash");
    if (p.front() == '/')
        return Fail(error, p, "absolute paths are refused; asset paths start with \"Assets/\"");
    if (p.rfind("Assets/", 0) != 0) return Fail(error, p, "asset path must start with \"Assets/\"");
    std::size_t start = 0;
    // Looks at each piece between slashes. "Assets/ui/a.png" gives "Assets", "ui" and "a.png";
    // "Assets//a" and "Assets/" each contain an empty piece and are refused.
    while (true) {
        std::size_t slash = p.find('/', start);
        std::string seg = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg.empty()) return Fail(error, p, "asset path has an empty segment");
        if (seg == "..") return Fail(error, p, "asset path may not contain \"..\"");
        if (seg == ".") return Fail(error, p, "asset path may not contain \".\"");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Compares whole path components, so "/p/Assets2/x" is not inside "/p/Assets" although the text
// begins the same. It does not consult the file system, so both paths must already be resolved. A
// path counts as inside itself.
bool Inside(const fs::path& child, const fs::path& parent) {
    auto c = child.begin(), p = parent.begin();
    for (; p != parent.end(); ++p, ++c) {
        if (p->empty()) continue; // trailing separator
        if (c == child.end() || *c != *p) return false;
    }
    return true;
}

// The file at rel beneath rootFd, opened so that no step of the path can lead out of the root:
// by openat2 with RESOLVE_BENEATH where the kernel has it. Where it has not, or where the path
// holds an absolute symlink that points back inside (which RESOLVE_BENEATH refuses), the path is
// opened as usual and the opened file's real path is checked instead. Either way the check is of
// the file that is read, so swapping a folder for a symlink in between gains nothing.
int OpenBeneath(int rootFd, const std::string& rootDir, const std::string& rel) {
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK; // a FIFO must not block
#ifdef SYS_openat2
    open_how how{};
    how.flags = kFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = ::syscall(SYS_openat2, rootFd, rel.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    // These four lead to the second method: the call is missing or forbidden, the path seemed to
    // leave the root, or the kernel asked for a retry. Other errors, such as a missing file, are
    // final.
    if (errno != ENOSYS && errno != EPERM && errno != EXDEV && errno != EAGAIN) return -1;
#endif
    int f = ::openat(rootFd, rel.c_str(), kFlags);
    if (f < 0) return -1;
    std::error_code ec;
    // The link names the file actually opened, with symlinks already followed. If it cannot be
    // read, the file is refused too.
    fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(f), ec);
    if (ec || !Inside(real, fs::path(rootDir))) {
        ::close(f);
        // Set after close, which may change errno. The caller turns this value into "path leaves
        // the asset root".
        errno = EXDEV;
        return -1;
    }
    return f;
}

std::optional<std::string> ReadBeneathRoot(const std::string& assetPath, AssetError* error) {
    if (!CheckSpelling(assetPath, error)) return std::nullopt;
    std::error_code ec;
    // Resolving the root first lets "Assets" itself be a symlink, since the opened file's real
    // path is compared with this one.
    fs::path rootDir = fs::weakly_canonical(fs::path(S().root) / "Assets", ec);
    int root = ec ? -1 : ::open(rootDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        Fail(error, assetPath,
             "cannot open the asset root " + S().root + ": " +
                 (ec ? ec.message() : std::string(std::strerror(errno))));
        return std::nullopt;
    }
    std::string rel = assetPath.substr(std::string("Assets/").size());
    int fd = OpenBeneath(root, rootDir.string(), rel);
    // Saved before closing the root, which could overwrite it.
    int openErrno = errno;
    ::close(root);
    if (fd < 0) {
        if (openErrno == ENOENT || openErrno == ENOTDIR)
            Fail(error, assetPath, "file not found");
        else if (openErrno == EXDEV || openErrno == ELOOP)
            Fail(error, assetPath, "path leaves the asset root");
        else
            Fail(error, assetPath, std::string("cannot open: ") + std::strerror(openErrno));
        return std::nullopt;
    }
    struct stat st {};
    // Folders, pipes and devices can be opened too, and are turned away here. Asking the
    // descriptor, not the path, tests the very file that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, assetPath, "not a regular file");
        return std::nullopt;
    }
    std::string bytes;
    // The size is just a hint for the allocation; the loop reads until end of file, so a file that
    // grew meanwhile is still read to its end.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            Fail(error, assetPath, "cannot read the file");
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace

// The root is looked up at load time, so a change also affects requests already queued.
void Assets::SetProjectRoot(const std::string& dir) {
    S().root = dir;
}
const std::string& Assets::ProjectRoot() {
    return S().root;
}

std::optional<std::string> Assets::Resolve(const std::string& assetPath, AssetError* error) {
    if (!CheckSpelling(assetPath, error)) return std::nullopt;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(S().root) / "Assets", ec);
    if (ec) {
        Fail(error, assetPath, "cannot resolve the asset root " + S().root + ": " + ec.message());
        return std::nullopt;
    }
    // The file need not exist: the existing part of the path is resolved and the rest appended as
    // it stands. The result is a name checked at this moment, while the loaders check the file
    // they open.
    fs::path full = fs::weakly_canonical(fs::path(S().root) / assetPath, ec);
    if (ec) {
        Fail(error, assetPath, "cannot resolve: " + ec.message());
        return std::nullopt;
    }
    if (!Inside(full, root)) {
        Fail(error, assetPath, "path leaves the asset root (it resolves to " + full.string() + ")");
        return std::nullopt;
    }
    return full.string();
}

bool Assets::Exists(const std::string& assetPath) {
    auto p = Resolve(assetPath);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

std::optional<std::string> Assets::LoadText(const std::string& assetPath, AssetError* error) {
    AssetError e;
    auto text = ReadBeneathRoot(assetPath, &e);
    if (!text) Report(e, error);
    return text;
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& assetPath, AssetError* error) {
    AssetError e;
    // Passing a local error keeps LoadText from logging, so a failure is reported once, by Report
    // below.
    auto text = LoadText(assetPath, &e);
    if (!text) {
        Report(e, error);
        return std::nullopt;
    }
    std::string why;
    auto json = JsonText::Parse(*text, &why, kMaxJsonDepth);
    if (!json) {
        Fail(&e, assetPath, why);
        Report(e, error);
    }
    return json;
}

int Assets::LoadTextAsync(const std::string& assetPath, TextCallback done) {
    auto& s = S();
    // The first request installs the update hook by itself. With no application running, requests
    // wait until something calls Update.
    if (Application* app = Application::Current(); app && s.installedOn != app) Install(*app);
    int id = s.nextId++;
    s.pending.push_back({id, assetPath, std::move(done)});
    return id;
}

// An id that is unknown, or whose request has already been taken from the queue, is ignored.
void Assets::CancelAsync(int requestId) {
    auto& q = S().pending;
    for (auto it = q.begin(); it != q.end(); ++it)
        if (it->id == requestId) {
            q.erase(it);
            return;
        }
}

int Assets::PendingCount() {
    return static_cast<int>(S().pending.size());
}

void Assets::Update() {
    auto& s = S();
    // Only the requests made before this update; a callback may request or cancel more.
    std::size_t due = s.pending.size();
    // An id marks the end rather than a count, because callbacks may shorten the queue. With 4, 5
    // and 6 due, if the callback of 4 cancels 6 and requests 7, then 5 still runs and 7 waits; a
    // count of three would have run 7 now.
    int lastDueId = due ? s.pending[due - 1].id : 0;
    while (!s.pending.empty() && s.pending.front().id <= lastDueId) {
        // Taken off the queue before its callback runs, so the callback can change the queue
        // freely.
        Request r = std::move(s.pending.front());
        s.pending.pop_front();
        AssetError e;
        auto text = LoadText(r.path, &e);
        if (!text) Debug::LogError(e.message);
        if (!r.done) continue;
        // The text and error pointers refer to locals of this loop pass, so a callback must copy
        // what it wants to keep.
        Scene::Guard("asset load callback for " + r.path,
                     [&] { r.done(r.path, text ? &*text : nullptr, text ? nullptr : &e); });
    }
}

void Assets::Install(Application& app) {
    auto& s = S();
    if (s.installedOn == &app) return;
    // Moving to another application takes the hook off the previous one, so the queue is not
    // updated from both.
    if (s.installedOn) s.installedOn->RemovePhaseHook(s.hookHandle);
    s.installedOn = &app;
    s.hookHandle = app.AddPhaseHook(FramePhase::Framework, kUpdateOrder, [] { Assets::Update(); });
    // The application is going away: its requests will never be stepped, and its address may be
    // reused by the next one.
    app.AddQuitListener([&app] {
        auto& st = S();
        // Another application may have been installed since; its hook and requests are then left
        // as they are.
        if (st.installedOn != &app) return;
        app.RemovePhaseHook(st.hookHandle);
        st.installedOn = nullptr;
        st.hookHandle = 0;
        st.pending.clear();
    });
}

} // namespace Engine
