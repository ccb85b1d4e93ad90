#pragma once
// Loads of the level map and style assets that the developer tools name in their template
// fields. Both throw std::runtime_error naming the asset, so a bad field fails the template.
#include <memory>
#include <string>

namespace RunTime {
class GridMapData;
class StyleBase;
} // namespace RunTime

namespace Test {

std::shared_ptr<RunTime::GridMapData> LoadLevelMap(const std::string& assetPath);
std::shared_ptr<RunTime::StyleBase> LoadStyle(const std::string& assetPath);

} // namespace Test
