#pragma once
// Templates: JSON assets (".prefab") that describe an object tree with components and their
// fields, instantiated into the scene by the entity and form managers.
//
//   { "name": "Bullet", "tag": "Bullet", "layer": "Bullet", "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "Assets/...svg", "sortingOrder": 3 },
//                     { "type": "CircleCollider2D", "radius": 0.2, "isTrigger": true } ],
//     "children": [ { "name": "Body", ... } ] }
//
// Component types are looked up in the closed ComponentRegistry; each component reads its own
// fields through Component::Deserialize. An unknown type fails the instantiation with a message
// that names the asset and the type.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include "Engine/Assets/Assets.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& type, Factory factory);
    template <class T>
    static void Register(const std::string& type) {
        Register(type, [] { return std::make_unique<T>(); });
    }
    static bool Has(const std::string& type);
    static std::unique_ptr<Component> Create(const std::string& type);
};

class Template {
public:
    // Parsed, cached by path.
    static std::shared_ptr<const nlohmann::json> Load(const std::string& assetPath, AssetError* error = nullptr);
    // Builds the tree under parent (null: a root). Returns null and fills error on failure.
    static GameObject* Instantiate(const std::string& assetPath, Transform* parent = nullptr,
                                   AssetError* error = nullptr);
    static GameObject* Instantiate(const nlohmann::json& tree, const std::string& assetPathForErrors,
                                   Transform* parent, AssetError* error = nullptr);
};

} // namespace Engine
