/*
 * Stores strings by key and fills their numbered placeholders in one pass from left to right.
 * Reading a whole dictionary is left to the parser that was set, which calls back into
 * AddRawString.
 */
#include "Framework/Localization/LocalizationComponent.h"

#include "Engine/Core/Debug.h"

namespace Framework {

bool LocalizationComponent::AddRawString(const std::string& key, const std::string& value) {
    if (key.empty()) return false;
    // emplace keeps the first value: adding a key again returns false and changes nothing.
    return _strings.emplace(key, value).second;
}

std::string LocalizationComponent::GetRawString(const std::string& key) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? std::string() : it->second;
}

bool LocalizationComponent::ParseData(const std::string& text) {
    if (!_parser) {
        Engine::Debug::LogError("Localization: no dictionary parser set");
        return false;
    }
    if (_parser(*this, text)) return true;
    Engine::Debug::LogError("Localization: dictionary for '" + _language + "' could not be parsed");
    return false;
}

std::string LocalizationComponent::Format(const std::string& key, const std::vector<std::string>& args) {
    auto it = _strings.find(key);
    if (it == _strings.end()) {
        if (_warned.insert(key).second)
            Engine::Debug::LogWarning("Localization: no string for key '" + key + "'");
        return key;
    }
    const std::string& f = it->second;
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '{') {
            std::size_t close = f.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string inner = f.substr(i + 1, close - i - 1);
                // At most six digits, so stoul can neither throw nor overflow.
                bool digits = inner.size() < 7 && inner.find_first_not_of("0123456789") == std::string::npos;
                if (digits) {
                    std::size_t n = std::stoul(inner);
                    if (n < args.size()) {
                        // With the arguments "3" and "5", "{0} of {1}" gives "3 of 5", while "{2}"
                        // or "{x}" stays as written. Inserted text is not scanned again, so braces
                        // inside an argument are kept.
                        out += args[n];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += f[i];
    }
    return out;
}

} // namespace Framework
