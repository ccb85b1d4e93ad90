#include "Framework/Setting/SettingComponent.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "Engine/Core/Debug.h"

namespace Framework {

namespace fs = std::filesystem;

bool SettingComponent::WriteFileAtomically(const std::string& path, const std::string& content, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create temp file");
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("write failed");
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("flush failed");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("rename failed");
    }
    return true;
}

void SettingComponent::Open(const std::string& filePath) {
    _path = filePath;
    _values = nlohmann::json::object();
    _dirty = false;
    _writeFailed = false;
    std::error_code ec;
    if (!fs::exists(filePath, ec)) return;
    std::ifstream in(filePath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (!in.bad() && !parsed.is_discarded() && parsed.is_object()) {
        _values = std::move(parsed);
        return;
    }
    // Keep the unreadable file for a look later; never write over it.
    std::string aside = filePath + ".corrupt";
    for (int i = 1; fs::exists(aside, ec); ++i) aside = filePath + ".corrupt." + std::to_string(i);
    fs::rename(filePath, aside, ec);
    if (ec) {
        Engine::Debug::LogError("Settings file " + filePath + " is unreadable and could not be set aside (" +
                                ec.message() + "); settings will not be saved");
        _path.clear();
        return;
    }
    Engine::Debug::LogWarning("Settings file " + filePath + " is unreadable; set aside as " + aside +
                              ", starting from defaults");
}

void SettingComponent::Close() {
    Save();
    _path.clear();
    _values = nlohmann::json::object();
    _dirty = false;
}

void SettingComponent::Set(const std::string& key, nlohmann::json value) {
    auto it = _values.find(key);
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
    for (auto it = _values.begin(); it != _values.end(); ++it) out.push_back(it.key());
    return out;
}

bool SettingComponent::GetBool(const std::string& key, bool d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_boolean() ? it->get<bool>() : d;
}
void SettingComponent::SetBool(const std::string& key, bool v) { Set(key, v); }

int SettingComponent::GetInt(const std::string& key, int d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : d;
}
void SettingComponent::SetInt(const std::string& key, int v) { Set(key, v); }

float SettingComponent::GetFloat(const std::string& key, float d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number() ? it->get<float>() : d;
}
void SettingComponent::SetFloat(const std::string& key, float v) { Set(key, static_cast<double>(v)); }

std::string SettingComponent::GetString(const std::string& key, const std::string& d) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : d;
}
void SettingComponent::SetString(const std::string& key, const std::string& v) { Set(key, v); }

bool SettingComponent::Save() {
    if (!_dirty || _path.empty()) return true;
    std::string error;
    if (!WriteFileAtomically(_path, _values.dump(2), &error)) {
        if (!_writeFailed) Engine::Debug::LogError("Settings not saved: " + error);
        _writeFailed = true;
        return false;
    }
    _writeFailed = false;
    _dirty = false;
    return true;
}

} // namespace Framework
