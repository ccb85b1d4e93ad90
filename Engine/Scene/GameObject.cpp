/*
 * Keeps the active state and turns its changes into Awake, OnEnable and OnDisable calls. SetActive
 * and OnParentChanged compare the state before and after a change and start PropagateActive only
 * when it differs. Attach gives a new component the same calls at once if the object is already
 * active. Behaviours are also registered with the scene, which updates them from then on.
 */
#include "Engine/Scene/GameObject.h"

#include "Engine/Scene/Scene.h"

namespace Engine {

GameObject::GameObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {
    // The Transform goes in directly, not through Attach, which would cache the active state
    // before CreateGameObject has linked the parent.
    auto t = std::make_unique<Transform>();
    t->_gameObject = this;
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

std::uint64_t GameObject::_hierarchyChanges = 0;

bool GameObject::activeInHierarchy() const {
    // The count is shared by all objects: once it goes from 5 to 6, a result cached at 5 is worked
    // out again by walking up the parents until one is switched off.
    if (_activeAt != _hierarchyChanges) {
        _activeInHierarchy = true;
        for (const Transform* t = _transform; t && _activeInHierarchy; t = t->parent())
            _activeInHierarchy = t->gameObject()->_activeSelf;
        _activeAt = _hierarchyChanges;
    }
    return _activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Under an inactive parent both reads give false, so no callbacks run until the parent is
    // activated.
    bool before = activeInHierarchy();
    _activeSelf = active;
    ++_hierarchyChanges;
    bool after = activeInHierarchy();
    if (before != after) PropagateActive(after);
}

void GameObject::OnParentChanged(bool wasActive) {
    ++_hierarchyChanges;
    if (_scene) _scene->OnRootChanged(this);
    bool now = activeInHierarchy();
    if (now != wasActive) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyRequested) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (nowActive) {
                if (!b->_awoken) {
                    b->_awoken = true;
                    Scene::CallBehaviour(b, "Awake", &Behaviour::Awake);
                }
                // Awake may have switched the object off, so the state is read again.
                if (b->_enabled && !b->_enabledCalled && activeInHierarchy()) {
                    b->_enabledCalled = true;
                    Scene::CallBehaviour(b, "OnEnable", &Behaviour::OnEnable);
                }
            } else {
                if (b->_enabledCalled) {
                    b->_enabledCalled = false;
                    Scene::CallBehaviour(b, "OnDisable", &Behaviour::OnDisable);
                }
                if (_scene) _scene->Routines().StopAllOwnedBy(b);
            }
        } else {
            c->OnHierarchyActiveChanged(nowActive);
        }
    }
    auto children = _transform->children();
    // A child switched off itself was inactive before and stays so; its whole subtree is skipped.
    for (Transform* t : children)
        if (t->gameObject()->_activeSelf) t->gameObject()->PropagateActive(nowActive);
}

Component* GameObject::AddComponentObject(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        if (_scene) _scene->RegisterBehaviour(b);
        if (activeInHierarchy()) {
            b->_awoken = true;
            Scene::CallBehaviour(b, "Awake", &Behaviour::Awake);
            if (b->_enabled && !b->_enabledCalled && activeInHierarchy() && !b->_destroyRequested) {
                b->_enabledCalled = true;
                Scene::CallBehaviour(b, "OnEnable", &Behaviour::OnEnable);
            }
        }
    } else if (activeInHierarchy()) {
        raw->OnHierarchyActiveChanged(true);
    }
}

} // namespace Engine
