/*
 * Holds the components in one owning list, the Transform first, and answers type queries on it by
 * dynamic_cast: on the object alone, down through its children or up through its parents. These
 * queries pass over components already marked for destruction. New components join through Attach,
 * which may run their Awake and OnEnable before AddComponent returns. The Component templates at
 * the end forward to the same queries and sit here because they need the full GameObject type.
 */
#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and components it owns.
// Created through Scene::CreateGameObject (or the template instantiation of Assets).
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/Transform.h"
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string t) { _tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return _tag == t; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    Scene* scene() const { return _scene; }
    Transform* transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // On an active object, fields the caller sets on the returned component come too late for
    // Awake; values that Awake needs must go in as constructor arguments.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already built component (used by the template instantiation).
    Component* AddComponentObject(std::unique_ptr<Component> c);

    // T may be a base class; the first match in the order of adding wins.
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->_destroyRequested) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->_destroyRequested) out.push_back(t);
        return out;
    }
    // Looks at this object first, then searches one child's whole subtree before the next child.
    // Without includeInactive, an inactive object cuts off its entire branch.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : _transform->children())
            if (auto* t = c->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object itself and ignores the active state.
    template <class T> T* GetComponentInParent() const {
        for (Transform* t = _transform; t; t = t->parent())
            if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }
    // Unlike the type queries, this list still holds components marked for destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    // The whole recursion appends to one vector, so an object's components come before those of
    // its children.
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* c : _transform->children())
            c->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged(bool wasActiveInHierarchy);
    // Delivers activation changes down the tree.
    void PropagateActive(bool nowActive);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // activeInHierarchy as last found, while no object anywhere has been switched or moved to
    // another parent since (the count of such changes stays).
    static std::uint64_t _hierarchyChanges;
    // All ones matches no count reached in practice, so the first query computes the state.
    mutable std::uint64_t _activeAt = ~std::uint64_t{0};
    mutable bool _activeInHierarchy = false;
    // Not owning: the Transform is held by the first entry of _components.
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    friend class Transform;
    friend class Scene;
};

// Needs an attached component, as _gameObject is null until Attach sets it.
template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

} // namespace Engine
