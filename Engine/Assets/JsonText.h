#pragma once
// Reading and writing JSON text that comes from outside: asset files and the save files. Parse
// reports where the text is wrong ("line 3, column 5: syntax error ...") and can bound how deeply
// it nests, so a hostile file cannot make the recursive steps that follow (writing it back,
// walking it) overflow the stack. ValidUtf8 makes a string safe to store in JSON, whose writer
// refuses bytes that are not UTF-8.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Engine {

class JsonText {
public:
    // The parsed value, or nullopt with why set to the line and column and what is wrong.
    // maxDepth > 0 refuses text whose arrays and objects nest deeper than that.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string* why, int maxDepth = 0);

    // s as valid UTF-8: the modified UTF-8 of the Java side (NUL as C0 80, characters beyond the
    // basic plane as two encoded surrogates) becomes standard UTF-8, and every other invalid
    // byte becomes U+FFFD. changed tells whether anything was replaced.
    static std::string ValidUtf8(const std::string& s, bool* changed = nullptr);
    // The same, logging a warning "<what> is not valid UTF-8; ..." when anything was replaced.
    static std::string ValidUtf8(const std::string& s, const std::string& what);
};

} // namespace Engine
