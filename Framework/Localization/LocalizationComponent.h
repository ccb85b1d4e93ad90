#pragma once
// The current language and its string dictionary. GetString(key, args...) returns the string of
// the key with "{0}", "{1}", ... replaced by the arguments (numbers written in the classic
// locale). A missing key gives the key itself and a warning, once per key. Dictionary texts are
// read by a parser the game sets (SetDictionaryParser), which adds strings through AddRawString.
#include "Framework/Base/FrameworkComponent.h"
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Framework {

class LocalizationComponent : public FrameworkComponent {
public:
    using DictionaryParser = std::function<bool(LocalizationComponent& self, const std::string& text)>;

    // A culture name such as "en-US".
    const std::string& Language() const { return _language; }
    void SetLanguage(const std::string& language) { _language = language; }

    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const { return _strings.count(key) != 0; }
    std::string GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key) { return _strings.erase(key) != 0; }
    void RemoveAllRawStrings() { _strings.clear(); }
    std::size_t DictionaryCount() const { return _strings.size(); }

    void SetDictionaryParser(DictionaryParser parser) { _parser = std::move(parser); }
    // False (and logged) when no parser is set or the parser refuses the text.
    bool ParseData(const std::string& text);

    template <class... Args> std::string GetString(const std::string& key, const Args&... args) {
        std::vector<std::string> list;
        (list.push_back(ToText(args)), ...);
        return Format(key, list);
    }
    std::string Format(const std::string& key, const std::vector<std::string>& args);

private:
    template <class A> static std::string ToText(const A& a) {
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s << a;
        return s.str();
    }
    std::string _language = "en-US";
    std::map<std::string, std::string> _strings;
    std::set<std::string> _warned;
    DictionaryParser _parser;
};

} // namespace Framework
