/*
 * Both loaders fetch an asset's JSON through one helper and hand it to the FromJson of the type
 * they return.
 */
#include "Test/TestAssets.h"

#include "Engine/Assets/Assets.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include <stdexcept>

namespace Test {

namespace {
nlohmann::json Load(const std::string& path) {
    Engine::AssetError error;
    auto j = Engine::Assets::LoadJson(path, &error);
    // A failed load leaves here as an exception carrying the asset system's own message, so
    // FromJson is never called without a document.
    if (!j) throw std::runtime_error(error.message);
    return *j;
}
} // namespace

std::shared_ptr<RunTime::GridMapData> LoadLevelMap(const std::string& assetPath) {
    return std::make_shared<RunTime::GridMapData>(RunTime::GridMapData::FromJson(Load(assetPath)));
}

std::shared_ptr<RunTime::StyleBase> LoadStyle(const std::string& assetPath) {
    return RunTime::StyleBase::FromJson(Load(assetPath));
}

} // namespace Test
