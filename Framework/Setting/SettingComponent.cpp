/*
 * Holds settings as one JSON object in memory and mirrors it to a file. The typed setters all go
 * through Set, which repairs text and raises _dirty, and Save writes only while that flag is up
 * and a path is known. An empty _path means memory only, a state Open also falls back to when it
 * must protect a file. Open replaces the values held so far, so it has to run before any setting
 * that should last.
 */
#include "Framework/Setting/SettingComponent.h"

#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Debug.h"
#include "Engine/Storage/AtomicFile.h"

namespace Framework {

void SettingComponent::Open(const std::string& filePath) {
    _path = filePath;
    _values = nlohmann::json::object();
    _dirty = false;
    _writeFailed = false;
    Engine::AtomicFile::RemoveStaleTemporaries(filePath);
    std::string bytes, why;
    bool exists = false;
    // A missing file is a normal first start and returns with empty settings. A failed read of an
    // existing file, a parse error and a root that is not an object all fall through with the
    // reason in why; a file holding [1, 2] parses, yet ends up there.
    if (!Engine::AtomicFile::Read(filePath, bytes, &exists, &why)) {
        if (!exists) return;
    } else if (auto parsed = Engine::JsonText::Parse(bytes, &why, kMaxDepth)) {
        if (parsed->is_object()) {
            _values = std::move(*parsed);
            return;
        }
        why = "not a JSON object";
    }
    // Keep the unreadable file for a look later; never write over it.
    std::string error;
    std::string aside = Engine::AtomicFile::SetAside(filePath, &error);
    if (aside.empty()) {
        Engine::Debug::LogError("Settings file " + filePath + " is unreadable (" + why +
                                ") and could not be set aside (" + error + "); settings will not be saved");
        // Without a path Save returns early, so later changes stay in memory and the file left in
        // place is not overwritten.
        _path.clear();
        return;
    }
    Engine::Debug::LogWarning("Settings file " + filePath + " is unreadable (" + why + "); set aside as " +
                              aside + ", starting from defaults");
}

void SettingComponent::Close() {
    // Must come first: it needs the path and the values that the next lines clear.
    Save();
    _path.clear();
    _values = nlohmann::json::object();
    _dirty = false;
}

void SettingComponent::Set(const std::string& rawKey, nlohmann::json value) {
    // Repaired once here, so no later save can fail over one value.
    std::string key = Engine::JsonText::ValidUtf8(rawKey, "Settings: the key \"" + rawKey + "\"");
    if (value.is_string())
        value = Engine::JsonText::ValidUtf8(value.get_ref<const std::string&>(),
                                            "Settings: the string of \"" + key + "\"");
    auto it = _values.find(key);
    // The JSON library compares numbers across types, so 1 equals 1.0. The type check lets
    // SetFloat(1.0f) replace a stored integer 1, while setting an identical value leaves the file
    // alone.
    if (it != _values.end() && *it == value && it->type() == value.type()) return;
    _values[key] = std::move(value);
    _dirty = true;
}

void SettingComponent::RemoveSetting(const std::string& key) {
    if (_values.erase(key)) _dirty = true;
}

void SettingComponent::RemoveAllSettings() {
    if (_values.empty()) return;
    _values = nlohmann::json::object();
    _dirty = true;
}

std::vector<std::string> SettingComponent::GetAllSettingNames() const {
    std::vector<std::string> out;
    for (auto it = _values.begin(); it != _values.end(); ++it)
        out.push_back(it.key());
    return out;
}

bool SettingComponent::GetBool(const std::string& key, bool d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_boolean() ? it->get<bool>() : d;
}
void SettingComponent::SetBool(const std::string& key, bool v) {
    Set(key, v);
}

int SettingComponent::GetInt(const std::string& key, int d) const {
    auto it = _values.find(key);
    // A stored 3.0 is a float to the library and gives the default here, whereas GetFloat accepts
    // integers too.
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : d;
}
void SettingComponent::SetInt(const std::string& key, int v) {
    Set(key, v);
}

float SettingComponent::GetFloat(const std::string& key, float d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number() ? it->get<float>() : d;
}
void SettingComponent::SetFloat(const std::string& key, float v) {
    Set(key, static_cast<double>(v));
}

std::string SettingComponent::GetString(const std::string& key, const std::string& d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : d;
}
void SettingComponent::SetString(const std::string& key, const std::string& v) {
    Set(key, v);
}

bool SettingComponent::Save() {
    if (!_dirty || _path.empty()) return true;
    std::string error;
    std::string text = _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!Engine::AtomicFile::WriteAtomically(_path, text, &error)) {
        // _dirty stays up after a failure, so each Flush tries again; _writeFailed limits the log
        // to the first failure of a streak.
        if (!_writeFailed) Engine::Debug::LogError("Settings not saved: " + error);
        _writeFailed = true;
        return false;
    }
    _writeFailed = false;
    _dirty = false;
    return true;
}

} // namespace Framework
