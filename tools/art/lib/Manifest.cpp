/*
 * Turns manifest text into checked entries in file order. ReadManifest loads the whole file and
 * hands it to ParseManifest, which stops at the first bad line. Entries read before that line stay
 * in the result, so callers must look at ok first.
 */
#include "tools/art/lib/Manifest.h"
#include <fstream>
#include <set>
#include <sstream>

namespace Tools::Art {

static bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first, since the unsigned subtraction would wrap on a shorter string.
    // Case counts: ".PNG" does not match.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsSpritePath(const std::string& p) {
    return EndsWith(p, ".svg") || EndsWith(p, ".png");
}
bool IsSoundPath(const std::string& p) {
    return EndsWith(p, ".wav") || EndsWith(p, ".ogg");
}

Manifest ParseManifest(const std::string& text, const std::string& fileName) {
    Manifest m;
    std::istringstream in(text);
    std::string line;
    std::set<std::string> seen;
    int n = 0;
    auto fail = [&](const std::string& what) {
        m.ok = false;
        m.error = fileName + ":" + std::to_string(n) + ": " + what;
    };
    while (std::getline(in, line)) {
        ++n;
        // Windows line endings leave a '\r' that would spoil the suffix test on a line holding
        // only a path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // The first blank ends the path, so paths cannot contain spaces. In "Assets/a.png Red gem"
        // end is 12 and the description starts at 13.
        size_t end = line.find_first_of(" \t", start);
        ManifestEntry e;
        e.path = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        e.line = n;
        if (end != std::string::npos) {
            size_t d = line.find_first_not_of(" \t", end);
            if (d != std::string::npos) e.description = line.substr(d);
        }
        if (e.path.rfind("Assets/", 0) != 0) {
            fail("path does not start with Assets/: " + e.path);
            return m;
        }
        // Matches two dots anywhere, so "Assets/a..b.png" is refused too.
        if (e.path.find("..") != std::string::npos) {
            fail("path leaves the asset root: " + e.path);
            return m;
        }
        if (!IsSpritePath(e.path) && !IsSoundPath(e.path)) {
            fail("neither a sprite nor a sound: " + e.path);
            return m;
        }
        // The first mention keeps its line and description.
        if (!seen.insert(e.path).second) continue; // named twice: one file serves both
        m.entries.push_back(std::move(e));
    }
    return m;
}

Manifest ReadManifest(const std::string& filePath) {
    std::ifstream f(filePath, std::ios::binary);
    if (!f) {
        Manifest m;
        m.ok = false;
        m.error = filePath + ": cannot read";
        return m;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseManifest(ss.str(), filePath);
}

} // namespace Tools::Art
