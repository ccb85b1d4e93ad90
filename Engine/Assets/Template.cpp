/*
 * Builds a tree of game objects from a JSON template in two passes. Expander first checks the
 * whole tree and replaces references to other templates by their content, giving plain Nodes;
 * Build and BuildTree then create the objects and components from them. Errors travel as
 * exceptions up to Instantiate, which destroys a half-built root and turns them into an
 * AssetError. The component factories, the cache of parsed files and the layer resolver are shared
 * by the whole program, and the factories and resolver a template needs must be set before it is
 * instantiated.
 */
#include "Engine/Assets/Template.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>

using nlohmann::json;

namespace Engine {

namespace {

// Created on the first call, so a registration that runs during static initialization finds the
// map ready.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> f;
    return f;
}

// Entries are shared and const: one parsed tree serves many instances, and a caller that holds a
// pointer keeps its tree alive after ClearCache.
std::unordered_map<std::string, std::shared_ptr<const json>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const json>> c;
    return c;
}

std::function<int(const std::string&)>& LayerResolver() {
    static std::function<int(const std::string&)> r;
    return r;
}

// One node of the tree, checked and with nested templates expanded, ready to build.
struct Node {
    std::string name = "GameObject";
    std::string tag;
    // Tells a missing tag from an empty one; without a tag key Build leaves the object's tag
    // alone.
    bool hasTag = false;
    // -1 means no layer was given, and Build then does not set one.
    int layer = -1;
    bool active = true;
    Vector3 position;
    float rotation = 0;
    Vector3 scale = Vector3::one();
    // The file this node's content came from and its place in the tree, kept for errors raised
    // later, while components are built.
    std::string asset, path;
    // The pointers lead into the caller's JSON or into Expander::_merged, so both must outlive the
    // node.
    std::vector<std::pair<std::string, const json*>> components;
    std::vector<Node> children;
};

// Keeps the asset apart from the message, so that the AssetError can name a nested template
// instead of the one that was asked for.
struct BuildError : std::runtime_error {
    BuildError(std::string asset, const std::string& msg)
        : std::runtime_error(msg), asset(std::move(asset)) {}
    std::string asset;
};

// Serves one instantiation: the node count and the stack of open templates run on through all
// nested references, and an exception leaves the stack as it was, so an instance is not to be
// reused after a failure.
class Expander {
public:
    explicit Expander(std::vector<std::string> stack) : _stack(std::move(stack)) {}

    Node Expand(const json& j, const std::string& asset, const std::string& parentPath, int depth = 1) {
        // Bounded before recursing, so a deep or exploding tree is an error, not a crash.
        if (depth > Template::kMaxDepth)
            throw Error(asset, parentPath,
                        "the tree is nested deeper than " + std::to_string(Template::kMaxDepth) + " levels");
        if (++_nodes > Template::kMaxNodes)
            throw Error(asset, parentPath.empty() ? "(root)" : parentPath,
                        "the tree has more than " + std::to_string(Template::kMaxNodes) + " nodes");
        if (!j.is_object())
            throw Error(asset, parentPath.empty() ? "(root)" : parentPath + "/?",
                        "a node must be a JSON object");
        // Tested before any other key, since a reference takes its name and fields from the merged
        // object. If the named file's root is a reference too, control returns here at the same
        // depth, and the check for a template including itself ends such a chain.
        if (j.contains("template")) return ExpandReference(j, asset, parentPath, depth);
        Node n;
        n.asset = asset;
        if (j.contains("name")) {
            if (!j["name"].is_string()) throw Error(asset, parentPath + "/?", "'name' must be a string");
            n.name = j["name"].get<std::string>();
        }
        n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) throw Error(asset, n.path, "'tag' must be a string");
            n.tag = it->get<std::string>();
            n.hasTag = true;
        }
        if (auto it = j.find("layer"); it != j.end()) n.layer = Layer(*it, asset, n.path);
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) throw Error(asset, n.path, "'active' must be true or false");
            n.active = it->get<bool>();
        }
        if (auto it = j.find("position"); it != j.end())
            n.position = Vec(*it, 0.0f, "position", asset, n.path);
        if (auto it = j.find("scale"); it != j.end()) n.scale = Vec(*it, 1.0f, "scale", asset, n.path);
        if (auto it = j.find("rotation"); it != j.end()) {
            if (!it->is_number()) throw Error(asset, n.path, "'rotation' must be a number (degrees about z)");
            n.rotation = it->get<float>();
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) throw Error(asset, n.path, "'components' must be an array");
            for (const json& c : *it) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw Error(asset, n.path, "a component must be an object with a string 'type'");
                std::string type = c["type"].get<std::string>();
                // Looked up now, though the component is created later, so an unknown type fails
                // before the scene is touched.
                if (!ComponentRegistry::Has(type))
                    throw Error(asset, n.path, "unknown component type '" + type + "'");
                // Keeps a pointer to the JSON; the fields are not read until BuildTree calls
                // Deserialize.
                n.components.emplace_back(type, &c);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) throw Error(asset, n.path, "'children' must be an array");
            for (const json& c : *it)
                n.children.push_back(Expand(c, asset, n.path, depth + 1));
        }
        return n;
    }

private:
    static BuildError Error(const std::string& asset, const std::string& path, const std::string& what) {
        return BuildError(asset, asset + ": " + path + ": " + what);
    }

    Node ExpandReference(const json& j, const std::string& asset, const std::string& parentPath, int depth) {
        std::string where = parentPath.empty() ? "(root)" : parentPath;
        if (!j["template"].is_string()) throw Error(asset, where, "'template' must be an asset path");
        std::string ref = j["template"].get<std::string>();
        // The stack starts with the path given to Instantiate, so A naming B naming A is caught at
        // the second A. Paths are compared as text.
        for (auto& s : _stack)
            if (s == ref) throw Error(asset, where, "template '" + ref + "' includes itself");
        AssetError e;
        auto tree = Template::Load(ref, &e);
        if (!tree) throw Error(asset, where, "template '" + ref + "': " + e.message);
        if (!tree->is_object()) throw Error(ref, "(root)", "a node must be a JSON object");
        _keep.push_back(tree);
        // A copy, because the cached tree is shared. Keys are replaced whole: a reference with its
        // own "components" drops the template's list instead of adding to it. The "template" key
        // is left out, or the merged object would refer to itself.
        json merged = *tree;
        for (auto& [k, v] : j.items())
            if (k != "template") merged[k] = v;
        // Stored before it is expanded, because the nodes keep pointers into it after this call
        // returns.
        _merged.push_back(std::move(merged));
        _stack.push_back(ref);
        --_nodes; // the reference and the tree it names are one node
        // From here errors name ref as the asset, while the node path goes on from the parent in
        // the outer tree.
        Node n = Expand(_merged.back(), ref, parentPath, depth);
        // Only templates still open count as a cycle, so two siblings may both name the same one.
        _stack.pop_back();
        return n;
    }

    static int Layer(const json& v, const std::string& asset, const std::string& path) {
        if (v.is_number_integer()) {
            // Compared before narrowing: 4294967297 is not layer 1.
            bool ok = v.is_number_unsigned() ? v.get<std::uint64_t>() <= 31
                                             : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31;
            if (!ok) throw Error(asset, path, "layer " + v.dump() + " is out of range 0..31");
            return v.get<int>();
        }
        if (v.is_string()) {
            std::string name = v.get<std::string>();
            // With no resolver set, a layer name is an error like an unknown one; numbers still
            // work.
            int l = LayerResolver() ? LayerResolver()(name) : -1;
            if (l < 0) throw Error(asset, path, "unknown layer '" + name + "'");
            return l;
        }
        throw Error(asset, path, "'layer' must be a layer number or name");
    }

    // z fills in a missing third number: [2, 3] becomes (2, 3, 0) for a position and (2, 3, 1) for
    // a scale.
    static Vector3 Vec(const json& v, float z, const char* field, const std::string& asset,
                       const std::string& path) {
        bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
        if (ok)
            for (auto& x : v)
                ok = ok && x.is_number();
        if (!ok) throw Error(asset, path, std::string("'") + field + "' must be an array of 2 or 3 numbers");
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
    }

    std::vector<std::string> _stack;
    int _nodes = 0;
    std::vector<std::shared_ptr<const json>> _keep;
    std::deque<json> _merged; // stable addresses: nodes point into them
};

GameObject* Build(Scene& scene, const Node& n, Transform* parent) {
    GameObject* go = scene.CreateGameObject(n.name, parent);
    // An object without a parent has nothing inactive above it, so it is switched off here. A
    // child sits below the inactive root and is switched off only if its own "active" is false,
    // which then outlasts the root's activation.
    if (!parent || !n.active) go->SetActive(false);
    if (n.hasTag) go->SetTag(n.tag);
    if (n.layer >= 0) go->SetLayer(n.layer);
    Transform* t = go->transform();
    t->SetLocalPosition(n.position);
    t->SetLocalRotation(Quaternion::Euler(0, 0, n.rotation));
    t->SetLocalScale(n.scale);
    return go;
}

// Expects go to be built from n already. Adds the components in the order listed, then goes down
// into each child; Expander's depth limit bounds this recursion too.
void BuildTree(Scene& scene, const Node& n, GameObject* go) {
    for (auto& [type, fields] : n.components) {
        try {
            auto c = ComponentRegistry::Create(type);
            if (!c) throw std::runtime_error("the factory made no component");
            // Ownership moves to the object, so the raw pointer is kept to read the fields
            // afterwards.
            Component* raw = go->AddComponentObject(std::move(c));
            raw->Deserialize(*fields);
        } catch (const std::exception& e) {
            throw BuildError(n.asset, n.asset + ": " + n.path + ": component '" + type + "': " + e.what());
        }
    }
    // Outside the try, so an error from a child keeps its own path and is not wrapped again by
    // each parent.
    for (const Node& child : n.children)
        BuildTree(scene, child, Build(scene, child, go->transform()));
}

} // namespace

void ComponentRegistry::Register(const std::string& type, Factory factory) {
    Factories()[type] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& type) {
    return Factories().count(type) != 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
    auto it = Factories().find(type);
    // An unknown type gives null, as can a factory itself; BuildTree checks for it.
    return it == Factories().end() ? nullptr : it->second();
}

std::shared_ptr<const json> Template::Load(const std::string& assetPath, AssetError* error) {
    auto& cache = Cache();
    // A changed file is not seen until ClearCache. Failed loads are not stored, so the next call
    // tries again.
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    auto j = Assets::LoadJson(assetPath, error);
    if (!j) return nullptr;
    auto p = std::make_shared<const json>(std::move(*j));
    cache[assetPath] = p;
    return p;
}

void Template::ClearCache() {
    Cache().clear();
}

void Template::SetLayerResolver(std::function<int(const std::string&)> resolver) {
    LayerResolver() = std::move(resolver);
}

GameObject* Template::Instantiate(const std::string& assetPath, Transform* parent, AssetError* error) {
    // A local slot, so the message is at hand when the caller passed none and is then logged here.
    AssetError e;
    auto tree = Load(assetPath, &e);
    if (!tree) {
        if (error)
            *error = e;
        else
            Debug::LogError(e.message);
        return nullptr;
    }
    // The local tree pointer keeps the JSON alive through the build, even if the cache is cleared
    // meanwhile.
    return Instantiate(*tree, assetPath, parent, error);
}

GameObject* Template::Instantiate(const json& tree, const std::string& assetPathForErrors, Transform* parent,
                                  AssetError* error) {
    Scene* scene = parent ? parent->gameObject()->scene() : Scene::Active();
    // Declared outside the try so the handler can destroy it; null there means nothing was built
    // yet.
    GameObject* root = nullptr;
    try {
        if (!scene)
            throw BuildError(assetPathForErrors, assetPathForErrors + ": no scene to instantiate into");
        // Check everything that can be checked before touching the scene.
        // The expander keeps the merged nested trees the nodes point into.
        Expander expander({assetPathForErrors});
        Node n = expander.Expand(tree, assetPathForErrors, "");
        // The root starts inactive whatever its parent, so nothing wakes before the tree is whole.
        root = Build(*scene, n, parent);
        root->SetActive(false);
        BuildTree(*scene, n, root);
        // The template's own "active" is applied last; if it is false the finished tree stays
        // asleep.
        root->SetActive(n.active);
        return root;
    } catch (const std::exception& ex) {
        // Not only our own errors: running out of memory or a library's exception is a failed
        // build of this template too, and leaves nothing in the scene.
        if (root) scene->DestroyNow(root);
        // A BuildError already carries its asset and node path; other exceptions get the requested
        // asset put in front.
        auto* be = dynamic_cast<const BuildError*>(&ex);
        AssetError e = be ? AssetError{be->asset, be->what()}
                          : AssetError{assetPathForErrors, assetPathForErrors + ": " + ex.what()};
        if (error)
            *error = e;
        else
            Debug::LogError(e.message);
        return nullptr;
    }
}

} // namespace Engine
