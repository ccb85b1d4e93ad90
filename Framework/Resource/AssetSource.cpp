/*
 * Adapts the engine's text loading and template instantiation to plain callables that report
 * failure through an optional error string.
 */
#include "Framework/Resource/AssetSource.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Template.h"

namespace Framework {

std::function<std::optional<std::string>(const std::string&, std::string*)> DefaultAssetTextSource() {
    return [](const std::string& assetPath, std::string* error) -> std::optional<std::string> {
        Engine::AssetError e;
        auto text = Engine::Assets::LoadText(assetPath, &e);
        // A failure never leaves the reason blank: without an engine message, "a.txt" yields
        // "a.txt: could not be read". Callers not interested in the reason may pass null.
        if (!text && error) *error = e.message.empty() ? assetPath + ": could not be read" : e.message;
        return text;
    };
}

TemplateInstantiator DefaultTemplateInstantiator() {
    return [](const std::string& assetPath, Engine::Transform* parent,
              std::string* error) -> Engine::GameObject* {
        Engine::AssetError e;
        Engine::GameObject* go = Engine::Template::Instantiate(assetPath, parent, &e);
        if (!go && error) *error = e.message.empty() ? assetPath + ": could not be instantiated" : e.message;
        return go;
    };
}

} // namespace Framework
