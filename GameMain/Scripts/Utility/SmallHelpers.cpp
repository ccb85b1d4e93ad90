/*
 * Escapes and unescapes URI text and loads dictionary strings from XML. For the XML, MiniXml walks
 * the text once with a single cursor and builds a tree of Element values, and ParseData then picks
 * strings out of that tree. The tree is complete before the localization component is changed, so
 * malformed text adds nothing. Parse failures travel upward as false, not as exceptions.
 */
#include "GameMain/Scripts/Utility/SmallHelpers.h"

#include "Framework/Localization/LocalizationComponent.h"
#include <cctype>
#include <map>
#include <vector>

namespace RunTime {

std::string WebUtility::EscapeString(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because std::isalnum needs a non-negative value and the shift below must give an
    // index from 0 to 15 for bytes above 127.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes %20.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WebUtility::UnescapeString(const std::string& s) {
    // Value of one hex digit in either case, or -1 for another character, which the caller uses as
    // its validity test.
    auto val = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the string: for %41, i + 2 is 2 and the size is 3, so it
        // decodes to A. A plus sign is not turned into a space.
        if (s[i] == '%' && i + 2 < s.size() && val(s[i + 1]) >= 0 && val(s[i + 2]) >= 0) {
            out += static_cast<char>(val(s[i + 1]) * 16 + val(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

namespace {
// Just enough XML for the dictionary files: elements, attributes in double or single quotes,
// the five predefined entities, comments and the declaration.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<Element> children;
};

// Recursive descent parser whose methods share the cursor _p. The cursor never passes the end of
// the text, which the compare calls rely on, since std::string::compare throws for a start beyond
// the size.
class MiniXml {
public:
    explicit MiniXml(const std::string& t) : _t(t) {}
    bool ParseDocument(Element& root) {
        SkipMisc();
        if (!ParseElement(root)) return false;
        SkipMisc();
        // Anything but space, comments or declarations after the root element makes the document
        // invalid.
        return _p == _t.size();
    }

private:
    void SkipSpace() {
        while (_p < _t.size() && std::isspace(static_cast<unsigned char>(_t[_p])))
            ++_p;
    }
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (_t.compare(_p, 4, "<!--") == 0) {
                auto e = _t.find("-->", _p);
                // An unterminated comment swallows the rest of the text, so the parse then fails
                // for want of an element or closing tag.
                _p = e == std::string::npos ? _t.size() : e + 3;
            } else if (_t.compare(_p, 2, "<?") == 0) {
                auto e = _t.find("?>", _p);
                _p = e == std::string::npos ? _t.size() : e + 2;
            } else {
                return;
            }
        }
    }
    // Returns an empty string and leaves the cursor alone when no name character is there; callers
    // treat that as an error.
    std::string Name() {
        std::size_t s = _p;
        while (_p < _t.size() && (std::isalnum(static_cast<unsigned char>(_t[_p])) || _t[_p] == '_' ||
                                  _t[_p] == '-' || _t[_p] == ':' || _t[_p] == '.'))
            ++_p;
        return _t.substr(s, _p - s);
    }
    // Decodes in a single pass, so output is not decoded again: &amp;lt; becomes &lt; and not a
    // bare less-than sign. An unknown entity is copied as it stands.
    static std::string Decode(const std::string& v) {
        static const std::pair<const char*, char> ents[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            bool done = false;
            if (v[i] == '&')
                for (auto& [e, c] : ents)
                    if (v.compare(i, std::char_traits<char>::length(e), e) == 0) {
                        out += c;
                        // One less than the entity's length, because the outer loop's own
                        // increment steps over the last character.
                        i += std::char_traits<char>::length(e) - 1;
                        done = true;
                        break;
                    }
            if (!done) out += v[i];
        }
        return out;
    }
    // Reads one element from its opening bracket through its closing tag, calling itself for
    // children. A DOCTYPE or CDATA section fails here, because no name follows the bracket.
    bool ParseElement(Element& el) {
        if (_p >= _t.size() || _t[_p] != '<') return false;
        ++_p;
        el.name = Name();
        if (el.name.empty()) return false;
        for (;;) {
            SkipSpace();
            if (_p >= _t.size()) return false;
            if (_t.compare(_p, 2, "/>") == 0) {
                _p += 2;
                return true;
            }
            if (_t[_p] == '>') {
                ++_p;
                break;
            }
            std::string key = Name();
            SkipSpace();
            if (key.empty() || _p >= _t.size() || _t[_p] != '=') return false;
            ++_p;
            SkipSpace();
            if (_p >= _t.size() || (_t[_p] != '"' && _t[_p] != '\'')) return false;
            char q = _t[_p++];
            // Searching for the same quote that opened the value lets the other kind appear inside
            // it.
            auto e = _t.find(q, _p);
            if (e == std::string::npos) return false;
            // A repeated attribute overwrites the earlier one, so the last value counts.
            el.attributes[key] = Decode(_t.substr(_p, e - _p));
            _p = e + 1;
        }
        for (;;) {
            // Text between tags is skipped, since the dictionaries keep their data in attributes.
            auto lt = _t.find('<', _p);
            if (lt == std::string::npos) return false;
            _p = lt;
            if (_t.compare(_p, 4, "<!--") == 0) {
                SkipMisc();
                continue;
            }
            if (_t.compare(_p, 2, "</") == 0) {
                _p += 2;
                if (Name() != el.name) return false;
                SkipSpace();
                if (_p >= _t.size() || _t[_p] != '>') return false;
                ++_p;
                return true;
            }
            Element child;
            if (!ParseElement(child)) return false;
            el.children.push_back(std::move(child));
        }
    }
    // A reference, not a copy, so the text must outlive the parser.
    const std::string& _t;
    std::size_t _p = 0;
};
} // namespace

bool XmlLocalizationHelper::ParseData(Framework::LocalizationComponent& localization,
                                      const std::string& text) {
    Element root;
    if (!MiniXml(text).ParseDocument(root) || root.name != "Dictionaries") return false;
    for (const auto& dict : root.children) {
        if (dict.name != "Dictionary") continue;
        auto lang = dict.attributes.find("Language");
        if (lang == dict.attributes.end() || lang->second != localization.Language()) continue;
        for (const auto& s : dict.children) {
            if (s.name != "String") continue;
            // An entry without both attributes is passed over, and the rest of the dictionary
            // still loads.
            auto k = s.attributes.find("Key");
            auto v = s.attributes.find("Value");
            if (k != s.attributes.end() && v != s.attributes.end())
                localization.AddRawString(k->second, v->second);
        }
    }
    // A valid document counts as success even when no dictionary matches the current language.
    return true;
}

} // namespace RunTime
