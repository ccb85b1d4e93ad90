/*
 * Turns the program's arguments into options and picks defaults from the environment. Parse walks
 * the arguments once, left to right, and stops at the first problem, leaving its text in error;
 * callers must check that before using the options, since earlier flags have already been applied.
 * The two environment helpers stand apart from parsing and only read variables, creating no folder
 * and opening no display.
 */
#include "Engine/App/CommandLine.h"

#include "Engine/UI/Screen.h"
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace Engine {

namespace {
// The whole text must be the number: "12x", "+5", " 5" and an empty string fail, as does a value
// too large for T. An unsigned T also refuses "-1".
template <class T> bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

const char* CommandLine::Usage() {
    return "Usage: quietblade [options]\n"
           "  --headless         run without a window (dummy video, software rendering, silent audio)\n"
           "  --frames N         stop after N frames (N >= 1)\n"
           "  --screenshot PATH  save the last frame as PNG\n"
           "  --seed N           seed the random source\n"
           "  --data-dir DIR     keep player data in DIR\n"
           "  --window WxH       window size (default 540x1080)\n"
           "  --safe-area X,Y,W,H  the screen area clear of notches, in pixels from the bottom left\n"
           "  --verbose          also show the debug lines on the console\n"
           "  --help             show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    auto& o = c.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so "--seed
        // --headless" reports "--headless" as a bad number rather than a missing value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                c.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            // No frame drawn would leave a blank screenshot.
            if (!ParseNumber(v, o.frames) || o.frames < 1)
                c.error = "--frames: not a frame count (1 or more): " + v;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
            // Refused now rather than after the whole run.
            auto folder = std::filesystem::path(o.screenshot).parent_path();
            // With an error code, a path that cannot be examined counts as not a directory instead
            // of throwing.
            std::error_code ec;
            if (o.screenshot.empty() || std::filesystem::is_directory(o.screenshot, ec))
                c.error = "--screenshot: not a file path: " + o.screenshot;
            else if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
                c.error = "--screenshot: no such folder: " + folder.string();
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--seed") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.seed)) c.error = "--seed: not a number: " + v;
            o.hasSeed = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
            std::error_code ec;
            // A directory that does not exist yet is accepted; an existing file of that name is
            // not.
            if (o.dataDir.empty() ||
                (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec)))
                c.error = "--data-dir: not a directory: " + o.dataDir;
        } else if (a == "--safe-area") {
            if (!value(o.safeArea)) break;
            if (!Screen::ParseSafeArea(o.safeArea))
                c.error =
                    "--safe-area: expected X,Y,W,H with W and H above 0, e.g. 0,80,540,960: " + o.safeArea;
        } else if (a == "--window") {
            if (!value(v)) break;
            auto x = v.find('x');
            // Parsed into locals so a bad height cannot leave a new width behind. "540x1080"
            // splits at the first x into 540 and 1080; "540x10x80" fails because "10x80" is not
            // entirely a number.
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                c.error = "--window: expected WxH, each from 16 to 8192, e.g. 540x1080: " + v;
            else
                o.width = w, o.height = h;
        } else {
            c.error = "unknown option: " + a;
        }
        // The first error wins. Help does not end the loop, so a bad flag after it is still
        // reported.
        if (!c.error.empty()) break;
    }
    return c;
}

std::string ResolveDataDir(const std::string& flagValue) {
    if (!flagValue.empty()) return flagValue;
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quietblade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quietblade";
    // With neither variable, the data goes in a folder relative to the working directory.
    return "quietblade-data";
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    // An explicit driver (kmsdrm, offscreen...) is the user's own choice.
    if (const char* v = std::getenv("SDL_VIDEODRIVER"); v && *v) return true;
    return false;
}

} // namespace Engine
