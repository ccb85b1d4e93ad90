/*
 * Passes asset path lookups on to the shared resolver in Engine/Assets.
 */
#include "Engine/Render/AssetFiles.h"

namespace Engine::RenderAssets {

std::optional<std::string> Resolve(const std::string& assetPath, AssetError* error) {
    return Assets::Resolve(assetPath, error);
}

} // namespace Engine::RenderAssets
