#include "Engine/Render/AssetFiles.h"

#include <filesystem>

namespace Engine::RenderAssets {

// Until the asset module serves Resolve, a strict local check over the source tree's root.
std::optional<std::string> Resolve(const std::string& assetPath, AssetError* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& what) -> std::optional<std::string> {
        if (error) *error = AssetError{assetPath, assetPath + ": " + what};
        return std::nullopt;
    };
    fs::path p(assetPath);
    if (p.is_absolute() || assetPath.rfind("Assets/", 0) != 0) return fail("not a path under Assets/");
    for (auto& part : p)
        if (part == "..") return fail("path leaves the asset root");
    fs::path full = fs::path(QB_SOURCE_DIR) / p;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return fail("file not found");
    return full.string();
}

} // namespace Engine::RenderAssets
