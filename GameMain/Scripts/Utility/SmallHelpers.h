#pragma once
// Small helpers that stand beside the foundation: URI data escaping, the JSON adapter, and the
// XML dictionary reader of the localization component.
#include <any>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Framework {
class LocalizationComponent;
}

namespace RunTime {

class WebUtility {
public:
    // Every byte except the unreserved ones (A-Z a-z 0-9 - _ . ~) as %XX.
    static std::string EscapeString(const std::string& s);
    // %XX sequences back to bytes; a malformed sequence is kept as it stands.
    static std::string UnescapeString(const std::string& s);
};

class LitJsonHelper {
public:
    template <class T> static std::string ToJson(const T& value) { return nlohmann::json(value).dump(); }
    template <class T> static T ToObject(const std::string& json) {
        return nlohmann::json::parse(json).get<T>();
    }
    // Reading into a type named only at run time is not supported.
    [[noreturn]] static std::any ToObject(const std::type_info&, const std::string&) {
        throw std::logic_error("ToObject(Type objectType, string json)");
    }
};

class XmlLocalizationHelper {
public:
    // Reads <Dictionaries><Dictionary Language="..."><String Key="..." Value="..."/>...: the
    // strings of the dictionary whose Language is the component's current language are added to
    // it. False, with nothing added, for text that is not such a document.
    static bool ParseData(Framework::LocalizationComponent& localization, const std::string& text);
};

} // namespace RunTime
