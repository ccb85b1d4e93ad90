#pragma once
// Small string helpers shared by the readers of tables, settings and map sources.
#include <string>
#include <vector>

namespace Engine::StringUtil {

// Splits at every delimiter; empty fields stay ("a,,b" gives three parts, "" gives one).
inline std::vector<std::string> Split(const std::string& s, char delimiter) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto p = s.find(delimiter, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// Without white space (space, tab, CR, LF, VT, FF) at both ends.
inline std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    auto a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    auto b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

} // namespace Engine::StringUtil
