// OpenURL: hands a web address to the desktop's opener as one argument, never through a shell.
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Net/Http.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawnp takes the child's environment as an argument; passing this one lets the opener
// inherit DISPLAY, PATH and the rest of the session's variables.
extern char** environ;

namespace Engine {

namespace {

// One mutex guards both the log of accepted URLs and the pids of openers that have not been
// collected yet.
struct OpenState {
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<pid_t> children;
};

OpenState& O() {
    static OpenState state;
    return state;
}

// For the log: a refused URL may hold anything, including line breaks.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        // Other bytes become \x and two hex digits: a line feed, 0x0a, has high half 0 and low
        // half 10, giving \x0a. The loop variable is unsigned so that bytes from 0x80 up index the
        // digit table correctly.
        if (ch < 0x20 || ch >= 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[ch >> 4];
            out += hex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

// QB_NO_BROWSER counts even when set to an empty value, while a display variable must be
// non-empty. Either display is enough.
bool Headless() {
    if (std::getenv("QB_NO_BROWSER")) return true;
    if (Application* app = Application::Current(); app && app->headless()) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(w && *w);
}

// Openers return quickly once the browser runs; collect them so they leave no zombies.
void ReapLocked(OpenState& s) {
    // With WNOHANG, waitpid returns 0 while the child still runs, so that pid stays. The pid
    // itself (just collected) or -1 (nothing to wait for) drops the entry. The caller must hold
    // the mutex.
    std::erase_if(s.children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool IsOpenableURL(const std::string& url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty URL");
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch >= 0x7f) return refuse("spaces, control or non-ASCII characters");
    auto sep = url.find("://");
    if (sep == std::string::npos) return refuse("only http and https URLs are opened");
    std::string scheme = url.substr(0, sep);
    for (auto& ch : scheme)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (scheme != "http" && scheme != "https") return refuse("only http and https URLs are opened");
    // The authority without its user part and port must leave a host: "http://@", "http://:80/"
    // and "http://[]" have none.
    auto hostEnd = url.find_first_of("/?#", sep + 3);
    std::string host =
        url.substr(sep + 3, hostEnd == std::string::npos ? std::string::npos : hostEnd - sep - 3);
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        // An IPv6 address has colons of its own, so a bracketed host skips the port cut:
        // "[::1]:80" gives "::1". A missing closing bracket counts as no host.
        host = close == std::string::npos ? std::string() : host.substr(1, close - 1);
    } else if (auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) return refuse("no host");
    if (why) why->clear();
    return true;
}

std::vector<std::string> OpenURLCommand(const std::string& url) {
    return {"xdg-open", url};
}

std::vector<std::string> OpenURLLog() {
    std::lock_guard lock(O().mutex);
    return O().log;
}

void ClearOpenURLLog() {
    std::lock_guard lock(O().mutex);
    O().log.clear();
}

bool OpenURL(const std::string& url) {
    std::string why;
    if (!IsOpenableURL(url, &why)) {
        Debug::LogWarning("OpenURL refused \"" + Printable(url) + "\": " + why);
        return false;
    }
    auto& s = O();
    std::lock_guard lock(s.mutex);
    // Logged before the headless test and the spawn, so a URL whose opener fails to start is
    // listed too.
    s.log.push_back(url);
    if (Headless()) {
        Debug::Log("OpenURL (no browser, headless): would open " + url);
        return true;
    }
    ReapLocked(s);
    std::vector<std::string> args = OpenURLCommand(url);
    // These pointers refer to the strings in args, which must stay alive and unchanged until the
    // spawn returns. The null entry ends the vector.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The opener may fall back to a text browser; it must not read the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, hence strerror(rc) and not
    // errno. Zero means only that the process was started; its exit status is not looked at.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogError("OpenURL could not start " + args[0] + " for " + url + ": " + std::strerror(rc));
        return false;
    }
    s.children.push_back(pid);
    return true;
}

} // namespace Engine
