#pragma once
// The asset root and loads from it. Asset paths are the ones the game names, relative to the
// project root and starting with "Assets/" (e.g. "Assets/GameMain/DataTables/Level.txt"). A path
// that would leave the root ("..", absolute paths, symlinks out) is refused. Loads are synchronous
// or asynchronous; an asynchronous load completes on a later frame on the main thread, in request
// order, and reports failure with the asset path.
//
// A path is accepted when it starts with "Assets/", has no empty, "." or ".." segment, no
// backslash or NUL, and its canonical form (symlinks followed) stays inside "<root>/Assets".
// Loads check the file they opened, not the name: the file is opened beneath the root (so a folder
// swapped for a symlink between a check and the read gains nothing) and must be a regular file
// (a FIFO or a device would block or never end). Synchronous loads that are given no error slot
// log their failure, so none goes unseen.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Engine {

class Application;

struct AssetError {
    std::string path;
    std::string message; // "Assets/x.json: file not found", "...: line 3, column 5: syntax error ..."
};

class Assets {
public:
    // The directory that holds "Assets/"; defaults to the source tree's root (QB_SOURCE_DIR).
    static void SetProjectRoot(const std::string& dir);
    static const std::string& ProjectRoot();
    // File-system path of an asset, or nullopt (with error) when the path is bad or escapes.
    static std::optional<std::string> Resolve(const std::string& assetPath, AssetError* error = nullptr);
    static bool Exists(const std::string& assetPath);

    // The file's bytes (binary safe).
    static std::optional<std::string> LoadText(const std::string& assetPath, AssetError* error = nullptr);
    // Refuses text nested deeper than kMaxJsonDepth (no asset comes near it), so what reads the
    // value afterwards can recurse safely.
    static std::optional<nlohmann::json> LoadJson(const std::string& assetPath, AssetError* error = nullptr);
    static constexpr int kMaxJsonDepth = 512;

    using TextCallback =
        std::function<void(const std::string& assetPath, const std::string* text, const AssetError* error)>;
    // Completes on the next asset update (once a frame, App Framework phase, before the framework
    // managers), in request order. Returns a request id. The first request installs the update on
    // the current Application when none is installed yet.
    static int LoadTextAsync(const std::string& assetPath, TextCallback done);
    static void CancelAsync(int requestId);
    // Completes due asynchronous loads; called once a frame by the App and by tests. Requests made
    // by a callback during this update wait for the next one.
    static void Update();
    // Hooks Update into the Framework phase of app (order kUpdateOrder), once per application.
    static void Install(Application& app);
    static int PendingCount();

    static constexpr int kUpdateOrder = -100;
};

} // namespace Engine
