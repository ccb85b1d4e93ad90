#include "Engine/App/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace Engine {

namespace {
template <class T> bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

const char* CommandLine::Usage() {
    return "Usage: quietblade [options]\n"
           "  --headless         run without a window (dummy video, software rendering, silent audio)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot PATH  save the last frame as PNG\n"
           "  --seed N           seed the random source\n"
           "  --data-dir DIR     keep player data in DIR\n"
           "  --window WxH       window size (default 540x1080)\n"
           "  --safe-area X,Y,W,H  the screen area clear of notches, in pixels from the bottom left\n"
           "  --help             show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    auto& o = c.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!ParseNumber(v, o.frames) || o.frames < 0) c.error = "--frames: not a frame count: " + v;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--seed") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.seed)) c.error = "--seed: not a number: " + v;
            o.hasSeed = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--safe-area") {
            if (!value(o.safeArea)) break;
        } else if (a == "--window") {
            if (!value(v)) break;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                c.error = "--window: expected WxH, e.g. 540x1080: " + v;
            else
                o.width = w, o.height = h;
        } else {
            c.error = "unknown option: " + a;
        }
        if (!c.error.empty()) break;
    }
    return c;
}

std::string ResolveDataDir(const std::string& flagValue) {
    if (!flagValue.empty()) return flagValue;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quietblade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quietblade";
    return "quietblade-data";
}

} // namespace Engine
