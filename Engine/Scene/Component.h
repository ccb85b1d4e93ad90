#pragma once
// Something attached to a GameObject. Components are owned by their object and die with it.
// Content templates set a component's fields through Deserialize.
#include "Engine/Scene/Object.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Reads the fields a template gives this component. Unknown fields are ignored by default.
    virtual void Deserialize(const nlohmann::json& fields) {}

protected:
    // Called when the owning object becomes active or inactive in the hierarchy (for
    // components that are not behaviours; behaviours get OnEnable/OnDisable).
    virtual void OnHierarchyActiveChanged(bool active) {}

private:
    GameObject* _gameObject = nullptr;
    friend class GameObject;
    friend class Scene;
};

} // namespace Engine
