#pragma once
// The framework's default way of reading asset text (the engine's asset root). Kept apart so the
// managers can be given another source (tests use in-memory assets).
#include <functional>
#include <optional>
#include <string>

namespace Framework {

std::function<std::optional<std::string>(const std::string& assetPath, std::string* error)>
DefaultAssetTextSource();

} // namespace Framework

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Framework {

// Builds an object tree from a template asset under parent; null with the reason in error.
using TemplateInstantiator = std::function<Engine::GameObject*(
    const std::string& assetPath, Engine::Transform* parent, std::string* error)>;
TemplateInstantiator DefaultTemplateInstantiator();

} // namespace Framework
