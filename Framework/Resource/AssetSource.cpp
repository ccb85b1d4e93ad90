#include "Framework/Resource/AssetSource.h"

namespace Framework {

std::function<std::optional<std::string>(const std::string&, std::string*)> DefaultAssetTextSource() {
    // The engine's asset loader is not in this build yet; loads report that plainly.
    return [](const std::string& assetPath, std::string* error) -> std::optional<std::string> {
        if (error) *error = assetPath + ": asset loading is not available";
        return std::nullopt;
    };
}

} // namespace Framework

namespace Framework {

TemplateInstantiator DefaultTemplateInstantiator() {
    return [](const std::string& assetPath, Engine::Transform*, std::string* error) -> Engine::GameObject* {
        if (error) *error = assetPath + ": templates are not available";
        return nullptr;
    };
}

} // namespace Framework
