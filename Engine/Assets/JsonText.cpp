/*
 * Parses JSON text with positions in its error messages, and repairs strings that are not valid
 * UTF-8. Parse scans the raw text for nesting first, then hands it to nlohmann and turns the
 * exceptions into a message; the depth and syntax errors go through Where, which turns a byte
 * offset into a line and column. ValidUtf8 walks the bytes once, copying good sequences and
 * rewriting or replacing the others. No state is kept between calls.
 */
#include "Engine/Assets/JsonText.h"

#include "Engine/Core/Debug.h"
#include <algorithm>
#include <cstdint>

namespace Engine {

namespace {

std::string Where(const std::string& text, std::size_t end) {
    end = std::min(end, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket past maxDepth, or npos. Brackets inside strings do not count.
std::size_t TooDeepAt(const std::string& text, int maxDepth) {
    // A stray closing bracket can take this below zero and let later brackets through, but the
    // parser then stops at that stray bracket with a syntax error.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With maxDepth 2, "[[[" counts 1, 2, 3 and returns offset 2.
            if (++depth > maxDepth) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::string::npos;
}

bool Continuation(const std::string& s, std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

void Append(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A three-byte sequence at i that encodes a surrogate (ED A0..BF xx); its value, or 0.
std::uint32_t Surrogate(const std::string& s, std::size_t i) {
    // The second half of a pair is looked for at i + 3, which may lie past the end. 0 can mean
    // "none" because the smallest surrogate, ED A0 80, gives 0xD800.
    if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != 0xED) return 0;
    auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < 0xA0 || b1 > 0xBF || !Continuation(s, i + 2)) return 0;
    return 0xD000u | (static_cast<std::uint32_t>(b1 & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
}

} // namespace

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, std::string* why, int maxDepth) {
    if (maxDepth > 0) {
        if (std::size_t at = TooDeepAt(text, maxDepth); at != std::string::npos) {
            if (why) *why = Where(text, at) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
            return std::nullopt;
        }
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& pe) {
        // pe.byte counts from 1 while Where takes an offset from 0, hence the minus one below; a
        // byte of 0 stays 0, as the unsigned value would wrap.
        if (why) {
            std::string what = pe.what();
            // The parser's own text after its position prefix, e.g. "syntax error while parsing ...".
            if (auto at = what.find("parse error"); at != std::string::npos)
                if (auto colon = what.find(": ", at); colon != std::string::npos)
                    what = what.substr(colon + 2);
            *why = Where(text, pe.byte == 0 ? 0 : pe.byte - 1) + ": " + what;
        }
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999") is refused by the parser with no position.
        if (why) *why = std::string("unreadable: ") + e.what();
        return std::nullopt;
    }
}

std::string JsonText::ValidUtf8(const std::string& s, bool* changed) {
    std::string out;
    out.reserve(s.size());
    bool replaced = false;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out += s[i++];
            continue;
        }
        // Java's encoding of NUL.
        if (b0 == 0xC0 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
            out += '\0';
            i += 2;
            replaced = true;
            continue;
        }
        // Java's encoding of a character beyond the basic plane: a high and a low surrogate.
        if (std::uint32_t hi = Surrogate(s, i)) {
            std::uint32_t lo = Surrogate(s, i + 3);
            if (hi < 0xDC00 && lo >= 0xDC00) {
                // ED A0 BD ED B8 80 gives hi D83D and lo DE00: 0x10000 + 0xF400 + 0x200 = U+1F600,
                // which Append writes as F0 9F 98 80.
                Append(out, 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00));
                i += 6;
            } else {
                out += "\xEF\xBF\xBD";
                // Only the unpaired half is consumed; the bytes after it are read again on their
                // own.
                i += 3;
            }
            replaced = true;
            continue;
        }
        std::size_t len = 0;
        // Bounds of the second byte. The narrower ones below shut out overlong forms (E0, F0),
        // surrogates (ED) and values above U+10FFFF (F4). A lead byte that fits no branch leaves
        // len at 0.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        }
        bool ok = len > 0 && i + len <= s.size();
        if (ok) {
            auto b1 = static_cast<unsigned char>(s[i + 1]);
            ok = b1 >= lo && b1 <= hi;
            for (std::size_t k = 2; ok && k < len; ++k)
                ok = Continuation(s, i + k);
        }
        if (ok) {
            out.append(s, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Skips one byte, not len, so a good character after a broken sequence survives: E2 82
            // 41 becomes two U+FFFD and then "A".
            ++i;
            replaced = true;
        }
    }
    if (changed) *changed = replaced;
    return out;
}

std::string JsonText::ValidUtf8(const std::string& s, const std::string& what) {
    bool changed = false;
    std::string valid = ValidUtf8(s, &changed);
    // what may hold bad bytes too, so it is repaired before it reaches the log.
    if (changed) Debug::LogWarning(ValidUtf8(what) + " is not valid UTF-8; kept with the bad bytes replaced");
    return valid;
}

} // namespace Engine
