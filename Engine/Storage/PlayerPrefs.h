#pragma once
// The SDK's typed key-value store (ints, floats, strings) in one JSON file in the data dir,
// separate from the player settings. A change is kept in memory and reaches disk at the end of
// the frame that made it (the App's end-of-frame phase calls Flush), on Save, and on pause, focus
// loss and quit. Writes replace the file atomically; an unreadable file is set aside with a
// warning and the store starts empty.
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    // Where the store lives ("<dataDir>/prefs.json"); loads it. Called once by the boot sequence
    // and by tests; before it, the store is in memory only. The frame-end, pause, focus and quit
    // saves hook into the application current at this call (until its quit notification).
    static void Open(const std::string& filePath);
    static void Close(); // flushes, then forgets the file and the values

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // Writes now when anything changed.
    static void Save();
    // Called at the end of every frame: same as Save.
    static void Flush() { Save(); }
};

} // namespace Engine
