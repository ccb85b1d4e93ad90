/*
 * Turns a solution into text and back, and loads and saves it as a file. Parse goes through the
 * text once: a line starting with '#' sets a header value or is passed over, and other lines that
 * are not blank must be taps. ToText writes what Parse accepts, so a change to a key or to the tap
 * line has to be made in both. Notes are written out as plain comments and are not collected again
 * by Parse.
 */
#include "tools/driver/Solution.h"

#include "Engine/Storage/AtomicFile.h"
#include <cstdio>
#include <sstream>

namespace Tools {

namespace {

// Stripping '\r' as well lets files with Windows line ends parse the same. A string of nothing but
// blanks gives an empty one.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "key: value" of a header comment, without the leading "#".
bool HeaderValue(const std::string& comment, const std::string& key, std::string& value) {
    std::string c = Trim(comment);
    // The key must open the comment with the colon right behind it. "# level: 3" gives "3", while
    // the prose line "# level's play begins..." that ToText writes is not taken for a header.
    if (c.rfind(key + ":", 0) != 0) return false;
    value = Trim(c.substr(key.size() + 1));
    return true;
}

bool WholeNumber(const std::string& s, long long& out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    // stoll stops quietly at the first character it cannot use: "12a" gives 12 with two characters
    // used out of three, and the length check refuses it. Text without digits and values out of
    // range throw and are refused above.
    return used == s.size();
}

// Shared by Stored and ToText; if the two rounded differently, a tap played while recording would
// no longer match its replay.
const char* kPointFormat = "%.1f";

} // namespace

float SolutionTap::Stored(float v) {
    char buf[32];
    // Goes through text on purpose, the same way a value travels through the file: 270.46 prints
    // as "270.5" and reads back as 270.5.
    std::snprintf(buf, sizeof buf, kPointFormat, v);
    return std::stof(buf);
}

std::optional<Solution> Solution::Parse(const std::string& text, const std::string& name,
                                        std::string* error) {
    Solution s;
    bool hasLevel = false, hasScreen = false, hasSeed = false;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<Solution> {
        // Lines count from 1. Faults found after the last line, such as a missing header, are
        // reported with number 0.
        if (error) *error = name + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        std::string t = Trim(line);
        if (t.empty()) continue;
        if (t[0] == '#') {
            // Comments that match no key fall through without an error. If a key comes twice, the
            // later line wins.
            std::string c = t.substr(1), v;
            long long n = 0;
            if (HeaderValue(c, "level", v)) {
                if (!WholeNumber(v, n) || n < 0) return fail("bad level \"" + v + "\"");
                s.level = static_cast<int>(n);
                hasLevel = true;
            } else if (HeaderValue(c, "screen", v)) {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                // The last conversion is there to catch leftovers: "540x1080" fills three fields,
                // "540x1080px" fills four and "540x" two, so only exactly three will do.
                if (std::sscanf(v.c_str(), "%d%c%d %c", &w, &x, &h, &extra) != 3 || x != 'x' || w <= 0 ||
                    h <= 0)
                    return fail("bad screen \"" + v + "\" (expected WIDTHxHEIGHT)");
                s.width = w;
                s.height = h;
                hasScreen = true;
            } else if (HeaderValue(c, "seed", v)) {
                // The upper bound is the largest 32-bit value, so the cast below loses nothing.
                if (!WholeNumber(v, n) || n < 0 || n > 0xFFFFFFFFll) return fail("bad seed \"" + v + "\"");
                s.seed = static_cast<std::uint32_t>(n);
                hasSeed = true;
            } else if (HeaderValue(c, "wins at frame", v)) {
                if (!WholeNumber(v, n) || n < 0) return fail("bad win frame \"" + v + "\"");
                s.winFrame = n;
            }
            continue;
        }
        std::istringstream fields(t);
        std::string f, xs, ys, rest;
        fields >> f >> xs >> ys;
        long long frame = 0;
        // A tap has exactly three fields: reading a fourth must fail, and an empty third means too
        // few.
        if (!(fields >> rest).fail() || ys.empty() || !WholeNumber(f, frame) || frame < 1)
            return fail("expected FRAME X Y, got \"" + t + "\"");
        SolutionTap tap;
        tap.frame = frame;
        try {
            std::size_t ux = 0, uy = 0;
            tap.x = std::stof(xs, &ux);
            tap.y = std::stof(ys, &uy);
            // Trailing characters, as in "540px", are thrown into the handler below, so they give
            // the same message as text that is no number at all.
            if (ux != xs.size() || uy != ys.size()) throw std::invalid_argument("x y");
        } catch (...) {
            return fail("bad screen point \"" + xs + " " + ys + "\"");
        }
        // A tap on frame 120 is released on 121, so 122 is the earliest for the next. The same
        // test refuses repeated frames and taps out of order.
        if (!s.taps.empty() && tap.frame < s.taps.back().frame + 2)
            return fail("tap at frame " + f + " comes less than two frames after the one before");
        s.taps.push_back(tap);
    }
    number = 0;
    if (!hasLevel) return fail("no \"# level:\" line");
    if (!hasScreen) return fail("no \"# screen:\" line");
    if (!hasSeed) return fail("no \"# seed:\" line");
    return s;
}

std::optional<Solution> Solution::Load(const std::string& path, std::string* error) {
    std::string bytes;
    bool exists = false;
    std::string why;
    if (!Engine::AtomicFile::Read(path, bytes, &exists, &why)) {
        // The exists flag tells a missing file from one that is there but could not be read, which
        // keeps its own reason.
        if (error) *error = exists ? why : path + ": no such file";
        return std::nullopt;
    }
    // The path serves as the name, so a parse error reads as path, line number and reason.
    return Parse(bytes, path, error);
}

std::string Solution::ToText() const {
    std::ostringstream out;
    out << "# Quietblade level solution: the taps that win the level below from its standard start.\n"
        << "# Start: a fresh data dir whose save holds only the level number, the game booted with its\n"
        << "# flow, the app-open ad closed by a tap on its close button; frame 0 is the frame the\n"
        << "# level's play begins. Each line FRAME X Y is a tap (down on FRAME, up on the next frame)\n"
        << "# at screen pixels, origin bottom left. Made and checked with tools/solver.\n"
        << "# level: " << level << "\n"
        << "# screen: " << width << "x" << height << "\n"
        << "# seed: " << seed << "\n";
    // Left out when unknown; Parse does not ask for this line.
    if (winFrame) out << "# wins at frame: " << *winFrame << "\n";
    for (const auto& n : notes)
        out << "# " << n << "\n";
    char x[32], y[32];
    for (const auto& t : taps) {
        std::snprintf(x, sizeof x, kPointFormat, t.x);
        std::snprintf(y, sizeof y, kPointFormat, t.y);
        out << t.frame << " " << x << " " << y << "\n";
    }
    return out.str();
}

bool Solution::Save(const std::string& path, std::string* error) const {
    return Engine::AtomicFile::WriteAtomically(path, ToText(), error);
}

std::string Solution::FileName(int level) {
    char buf[32];
    // Pads to two digits without cutting longer numbers: 3 gives Level_03.taps and 120 gives
    // Level_120.taps.
    std::snprintf(buf, sizeof buf, "Level_%02d.taps", level);
    return buf;
}

std::string Solution::SourceDir() {
    return std::string(QB_SOURCE_DIR) + "/tools/maps/solutions";
}

} // namespace Tools
