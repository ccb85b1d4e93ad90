#pragma once
// The player settings: typed values (bool, int, float, string) by key, kept in memory and in one
// JSON file ("<dataDir>/settings.json", separate from the SDK's preferences). A change reaches
// disk at the end of the frame that made it (FrameworkEntry calls Flush then), on Save, and on
// pause, focus loss and quit. Writes replace the file atomically (Engine::AtomicFile: temp file,
// flush, rename). A file that cannot be read is set aside ("<file>.corrupt-<time>") with a
// warning that gives the reason and line, never overwritten, and the settings start from
// defaults; so is a file nested deeper than kMaxDepth (the file is flat). Strings that are not
// valid UTF-8 are repaired when set, with a warning, so a save never fails over one value.
#include "Framework/Base/FrameworkComponent.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Framework {

class SettingComponent : public FrameworkComponent {
public:
    // Loads the file (missing: empty settings). Before Open the settings live in memory only.
    void Open(const std::string& filePath);
    // Saves, then forgets the file and the values.
    void Close();
    const std::string& FilePath() const { return _path; }

    bool HasSetting(const std::string& key) const { return _values.contains(key); }
    void RemoveSetting(const std::string& key);
    void RemoveAllSettings();
    std::vector<std::string> GetAllSettingNames() const;
    std::size_t Count() const { return _values.size(); }

    // A stored value of another type reads as the default.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void SetBool(const std::string& key, bool value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = std::string()) const;
    void SetString(const std::string& key, const std::string& value);

    bool IsDirty() const { return _dirty; }
    // Writes now when anything changed; false when the write failed (logged; retried on the next
    // save).
    bool Save();
    void Flush() { Save(); }

    void Shutdown() override { Close(); }

    static constexpr int kMaxDepth = 8;

private:
    void Set(const std::string& key, nlohmann::json value);
    nlohmann::json _values = nlohmann::json::object();
    std::string _path;
    bool _dirty = false;
    bool _writeFailed = false;
};

} // namespace Framework
