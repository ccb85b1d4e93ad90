#pragma once
// Where the render module finds asset files. It forwards to the asset root of Engine/Assets.
#include <optional>
#include <string>
#include "Engine/Assets/Assets.h"

namespace Engine::RenderAssets {

// File-system path of an asset under the project root, or nullopt with an error when the path
// is not an "Assets/..." path or would leave the root.
std::optional<std::string> Resolve(const std::string& assetPath, AssetError* error);

} // namespace Engine::RenderAssets
