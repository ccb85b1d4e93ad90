/*
 * Defines the shared, changeable music id and the filling of settings key patterns.
 */
#include "GameMain/Scripts/Definition/Constant.h"

namespace RunTime::Constant {

int Sound::cur_music = 0;

std::string Setting::Format(const char* pattern, const std::string& arg) {
    std::string s = pattern;
    auto p = s.find("{0}");
    // Only the first placeholder is replaced; a pattern without one is returned unchanged.
    if (p != std::string::npos) s.replace(p, 3, arg);
    return s;
}

} // namespace RunTime::Constant
