#pragma once
// Templates: JSON assets (".prefab") that describe an object tree with components and their
// fields, instantiated into the scene by the entity and form managers.
//
//   { "name": "Bullet", "tag": "Bullet", "layer": "Bullet", "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "Assets/...svg", "sortingOrder": 3 },
//                     { "type": "CircleCollider2D", "radius": 0.2, "isTrigger": true } ],
//     "children": [ { "name": "Body", ... },
//                   { "template": "Assets/.../Gun.prefab", "name": "Gun", "position": [0, 1] } ] }
//
// position and scale take two or three numbers (z defaults to 0 and 1), rotation is degrees about
// z, layer is a number or a layer name (through the layer resolver). A child that names a
// "template" is that template's tree, with the child's other keys replacing the keys of the
// same name at its top.
//
// Component types are looked up in the closed ComponentRegistry; each component reads its own
// fields through Component::Deserialize. The tree is built inactive and activated once complete,
// so Awake and OnEnable see the whole tree. Any failure (unknown type, bad field shape, a
// component that throws while reading its fields) names the asset and the node path, e.g.
// "Assets/x.prefab: Root/Body: unknown component type 'Foo'", and leaves nothing in the scene;
// so does any other exception while building (it names the template).
#include "Engine/Assets/Assets.h"
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class Component;
class GameObject;
class Transform;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // A second registration of the same type replaces the first.
    static void Register(const std::string& type, Factory factory);
    template <class T> static void Register(const std::string& type) {
        Register(type, [] { return std::make_unique<T>(); });
    }
    static bool Has(const std::string& type);
    static std::unique_ptr<Component> Create(const std::string& type);
};

class Template {
public:
    // Parsed, cached by path.
    static std::shared_ptr<const nlohmann::json> Load(const std::string& assetPath,
                                                      AssetError* error = nullptr);
    static void ClearCache();
    // Builds the tree under parent (null: a root). Returns null and fills error on failure (logs
    // it when error is null).
    static GameObject* Instantiate(const std::string& assetPath, Transform* parent = nullptr,
                                   AssetError* error = nullptr);
    static GameObject* Instantiate(const nlohmann::json& tree, const std::string& assetPathForErrors,
                                   Transform* parent, AssetError* error = nullptr);

    // Limits of one instantiated tree, nested templates included; the game's deepest tree has 4
    // levels and its largest 13 nodes. Beyond them the build fails with a message.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 10000;

    // Maps layer names to numbers (set by physics, which owns the layer names); returns a
    // negative number for an unknown name.
    static void SetLayerResolver(std::function<int(const std::string&)> resolver);
};

} // namespace Engine
