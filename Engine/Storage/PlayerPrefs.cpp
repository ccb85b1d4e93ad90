/*
 * Keeps typed preferences in a map in memory and writes them as one JSON file. Setters and
 * deletions only change the map and mark it dirty; a save writes the whole map and clears the mark
 * when the write succeeds. Open() loads the file and hooks saving into the application's end of
 * frame, pause, focus loss and quit, and Close() saves once more and unhooks. All of this state
 * sits in one store behind one mutex, which the public calls take before they use the internal
 * helpers.
 */
#include "Engine/Storage/PlayerPrefs.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Debug.h"
#include "Engine/Storage/AtomicFile.h"
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

namespace Engine {

namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;

// Parse() accepts this number alone. If it is raised without teaching Parse() the older layout,
// existing files count as unreadable and are set aside.
constexpr int kFormatVersion = 1;
// The file nests three levels; anything much deeper is not a prefs file.
constexpr int kMaxDepth = 8;

struct Store {
    // Recursive so a log sink that reads a preference while we log does not dead-lock.
    std::recursive_mutex mutex;
    // Empty while no file is open; values can still be set then, but SaveLocked() writes nothing.
    std::string path;
    std::map<std::string, Value> values;
    bool dirty = false;
    // Set when an unreadable file could not be moved aside: we must not write over it.
    bool diskBlocked = false;
    // The first failure of a run of failed saves is logged; the rest would repeat it every frame.
    bool lastSaveFailed = false;

    Application* app = nullptr;
    int endOfFrameHook = 0, pauseListener = 0, focusListener = 0, quitListener = 0;
};

Store& S() {
    // Built on first use, which C++ makes thread-safe, so a call from another static initialiser
    // already finds a working store.
    static Store store;
    return store;
}

json FloatToJson(float f) {
    // JSON has no NaN or infinity, and nlohmann would write null for them. FloatFromJson() refuses
    // null, so a single such value would make the next load set the whole file aside.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return f;
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

std::string Serialize(const std::map<std::string, Value>& values) {
    json entries = json::object();
    for (const auto& [key, v] : values) {
        json e;
        if (auto* i = std::get_if<int>(&v))
            e = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            e = {{"type", "float"}, {"value", FloatToJson(*f)}};
        else
            e = {{"type", "string"}, {"value", std::get<std::string>(v)}};
        entries[key] = std::move(e);
    }
    json root = {{"version", kFormatVersion}, {"values", std::move(entries)}};
    // Values are made valid UTF-8 when set; replacing here too means a save can never throw.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Fills values from the file's text; false with a reason when the text is not a prefs file.
bool Parse(const std::string& text, std::map<std::string, Value>& values, std::string& why) {
    auto parsed = JsonText::Parse(text, &why, kMaxDepth);
    if (!parsed) return false;
    json& root = *parsed;
    if (!root.is_object() || !root.contains("values") || !root["values"].is_object()) {
        why = "no \"values\" object";
        return false;
    }
    if (!root.contains("version") || !root["version"].is_number_integer() ||
        root["version"].get<int>() != kFormatVersion) {
        why = "unknown format version";
        return false;
    }
    for (const auto& [key, e] : root["values"].items()) {
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || !e.contains("value")) {
            why = "entry \"" + key + "\" is malformed";
            return false;
        }
        const auto& type = e["type"].get_ref<const std::string&>();
        const json& v = e["value"];
        // Read as long long first, because get<int>() narrows without an error: 3000000000 is
        // above 2147483647 and is refused here instead of turning into another number.
        if (type == "int" && v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
            v.get<long long>() <= std::numeric_limits<int>::max()) {
            values[key] = v.get<int>();
        } else if (float f; type == "float" && FloatFromJson(v, f)) {
            values[key] = f;
        } else if (type == "string" && v.is_string()) {
            values[key] = v.get<std::string>();
        } else {
            why = "entry \"" + key + "\" has a bad " + type + " value";
            return false;
        }
    }
    return true;
}

void Load(Store& s) {
    std::string text, error;
    bool exists = false;
    if (!AtomicFile::Read(s.path, text, &exists, &error)) {
        if (!exists) return; // first run
    }
    std::string why = error;
    std::map<std::string, Value> loaded;
    // A file that exists but could not be opened has its reason in error already, so parsing is
    // skipped and it is set aside like a malformed one. Parsing fills a separate map, so one bad
    // entry leaves s.values empty rather than half filled.
    if (error.empty() && Parse(text, loaded, why)) {
        s.values = std::move(loaded);
        return;
    }
    std::string asideError;
    std::string aside = AtomicFile::SetAside(s.path, &asideError);
    if (!aside.empty()) {
        Debug::LogWarning("PlayerPrefs: " + s.path + " could not be read (" + why + "); kept as " + aside +
                          ", starting with empty preferences");
    } else {
        s.diskBlocked = true;
        Debug::LogError("PlayerPrefs: " + s.path + " could not be read (" + why + ") nor set aside (" +
                        asideError + "); preferences stay in memory and the file is left untouched");
    }
}

void SaveLocked(Store& s) {
    // The caller holds the mutex, also during the disk write, so other threads' gets and sets wait
    // for it. A failed write leaves dirty set, which is what makes the next save try again.
    if (!s.dirty || s.path.empty() || s.diskBlocked) return;
    std::string error;
    if (AtomicFile::WriteAtomically(s.path, Serialize(s.values), &error)) {
        s.dirty = false;
        // Cleared on success, so a later run of failures is logged once again.
        s.lastSaveFailed = false;
        return;
    }
    if (!s.lastSaveFailed) Debug::LogError("PlayerPrefs: save failed, will retry: " + error);
    s.lastSaveFailed = true;
}

// appAlive: the caller knows the application still exists (its quit notification is running).
void Detach(Store& s, bool appAlive) {
    Application* app = s.app;
    s.app = nullptr;
    // The application may be gone already, so its pointer is only compared here and not followed
    // unless it is the current one or the caller vouches for it. s.app is cleared first in either
    // case, which leaves the stored handles without meaning.
    if (!app || (!appAlive && Application::Current() != app)) return;
    app->RemovePhaseHook(s.endOfFrameHook);
    app->RemoveListener(s.pauseListener);
    app->RemoveListener(s.focusListener);
    app->RemoveListener(s.quitListener);
}

void Attach(Store& s, Application* app) {
    s.app = app;
    // The callbacks go through the public functions, which find the store and lock it themselves,
    // so they hold no reference to s.
    s.endOfFrameHook = app->AddPhaseHook(FramePhase::EndOfFrame, 0, [] { PlayerPrefs::Flush(); });
    s.pauseListener = app->AddPauseListener([](bool paused) {
        if (paused) PlayerPrefs::Save();
    });
    s.focusListener = app->AddFocusListener([](bool focused) {
        if (!focused) PlayerPrefs::Save();
    });
    // The application goes away after its quit notification, so we let go of it there.
    s.quitListener = app->AddQuitListener([app] {
        PlayerPrefs::Save();
        std::lock_guard lock(S().mutex);
        // The store may have been closed or attached to another application since; then its
        // handles are not this application's to remove.
        if (S().app == app) Detach(S(), true);
    });
}

template <class T> T GetTyped(const std::string& key, const T& defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // The key gets the same repair as in SetTyped(), otherwise a value stored under a repaired key
    // would not be found by the original one.
    auto it = s.values.find(JsonText::ValidUtf8(key));
    if (it == s.values.end()) return defaultValue;
    // No conversion between types: after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

template <class T> void SetTyped(const std::string& rawKey, T value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // A string the JSON writer would refuse (bytes that are not UTF-8, or the Java side's modified
    // UTF-8) is repaired here, once, so no later save can fail over it.
    std::string key = JsonText::ValidUtf8(rawKey, "PlayerPrefs: the key \"" + rawKey + "\"");
    if constexpr (std::is_same_v<T, std::string>)
        value = JsonText::ValidUtf8(value, "PlayerPrefs: the string of \"" + key + "\"");
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Setting an equal value of the same type leaves dirty alone, so repeating it each frame
        // causes no disk write. NaN differs from itself, so setting it marks the store dirty every
        // time.
        if (auto* v = std::get_if<T>(&it->second); v && *v == value) return;
        // A value of another type is replaced together with its type, so the last setter decides
        // which getter finds it.
        it->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.dirty = true;
}

} // namespace

void PlayerPrefs::Open(const std::string& filePath) {
    // Saves the previous store under its own path before the path changes. It also empties the
    // map, so values set while no file was open are dropped here.
    Close();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.path = filePath;
    // Comes before anything of ours is written to this path, since temporaries with our own pid
    // are removed whatever their age.
    AtomicFile::RemoveStaleTemporaries(filePath);
    Load(s);
    // Attached last, so the hooks meet a loaded store. Without a current application, no frame,
    // pause, focus or quit event triggers a save.
    if (Application* app = Application::Current()) Attach(s, app);
}

void PlayerPrefs::Close() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Must precede the clearing below: with an empty path nothing is written, and with an empty
    // map the file would lose its entries.
    SaveLocked(s);
    Detach(s, false);
    s.path.clear();
    s.values.clear();
    s.dirty = false;
    s.diskBlocked = false;
    s.lastSaveFailed = false;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(JsonText::ValidUtf8(key)) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // erase() returns how many entries it removed, so deleting a missing key causes no save.
    if (s.values.erase(JsonText::ValidUtf8(key))) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Checked before the clear; an already empty map needs no new write, and a mark left by an
    // earlier change stays.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return GetTyped<int>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    SetTyped<int>(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    SetTyped<float>(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetTyped<std::string>(key, value);
}

void PlayerPrefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
}

} // namespace Engine
