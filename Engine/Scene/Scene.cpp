/*
 * Owns the game objects, runs the behaviours' callbacks phase by phase and carries out
 * destruction. _objects holds the ownership, while _roots, _persistent and _behaviours keep raw
 * pointers that must be taken out before an object is freed. Destroy requests wait in
 * _pendingDestroy until ProcessDestroys; DestroyNow acts at once. A destroyed behaviour leaves a
 * null slot, so the update loops can go on by index. ProcessDestroys removes those slots and
 * therefore must not be called from inside an update pass.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Core/Debug.h"
#include <algorithm>
#include <exception>

namespace Engine {

Scene* Scene::_active = nullptr;

Scene::Scene() : _routines(std::make_unique<RoutineScheduler>()) {
    // The first scene built becomes the active one; later scenes do not replace it while it lives.
    if (!_active) _active = this;
}

Scene::~Scene() {
    _routines->StopAll();
    // Tear down roots first so OnDestroy sees a consistent tree.
    auto roots = _roots;
    for (GameObject* go : roots)
        DestroyNow(go);
    // Objects go before the scheduler, because destroying them still calls StopAllOwnedBy on it.
    _objects.clear();
    _routines.reset();
    if (_active == this) _active = nullptr;
}

bool Scene::Guard(const std::string& where, const std::function<void()>& fn) {
    return Guard(where, "", fn);
}

// Returns false when fn threw; the exception is logged and goes no further.
bool Scene::Guard(const std::string& who, const char* what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("Exception in " + who + what + ": " + e.what());
    } catch (...) {
        Debug::LogError("Exception in " + who + what + ": unknown");
    }
    return false;
}

// A throw ends only this one call, so the calling loop goes on to the next behaviour. The log
// names object and method, as in "Exception in Door.Update: ...".
void Scene::CallBehaviour(Behaviour* b, const char* method, void (Behaviour::*fn)()) {
    try {
        (b->*fn)();
    } catch (const std::exception& e) {
        Debug::LogError("Exception in " + b->gameObject()->name() + "." + method + ": " + e.what());
    } catch (...) {
        Debug::LogError("Exception in " + b->gameObject()->name() + "." + method + ": unknown");
    }
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    _objects.push_back(std::move(go));
    if (parent) {
        // The links are written directly, without OnParentChanged and its new count. That works
        // because nothing has asked the new object for its active state yet, so no stale result is
        // cached.
        raw->_transform->_parent = parent;
        parent->_children.push_back(raw->_transform);
    } else {
        _roots.push_back(raw);
    }
    return raw;
}

// Persistence is kept per root: marking a child keeps its whole tree. IsPersistent looks up the
// current root each time, so moving an object to another tree can change its answer.
void Scene::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (!IsPersistent(root)) _persistent.push_back(root);
}

bool Scene::IsPersistent(const GameObject* go) const {
    const GameObject* root = go->transform()->root()->gameObject();
    return std::find(_persistent.begin(), _persistent.end(), root) != _persistent.end();
}

void Scene::UnloadNonPersistent() {
    // A copy, since DestroyNow removes entries from _roots.
    auto roots = _roots;
    for (GameObject* go : roots)
        if (!IsPersistent(go)) DestroyNow(go);
    // By handle, so that listeners may change the list while it is told.
    std::vector<int> handles;
    handles.reserve(_sceneUnloaded.size());
    for (auto& l : _sceneUnloaded)
        handles.push_back(l.first);
    for (int h : handles) {
        // An earlier listener may have removed this one, so it is looked up again before the call.
        auto it = std::find_if(_sceneUnloaded.begin(), _sceneUnloaded.end(),
                               [h](const auto& l) { return l.first == h; });
        if (it == _sceneUnloaded.end()) continue;
        // Copied so that a listener can remove itself without destroying the function that is
        // running.
        auto fn = it->second;
        Guard("sceneUnloaded", fn);
    }
}

int Scene::AddSceneUnloadedListener(std::function<void()> fn) {
    int h = _nextSceneUnloadedHandle++;
    _sceneUnloaded.emplace_back(h, std::move(fn));
    return h;
}

void Scene::RemoveSceneUnloadedListener(int handle) {
    std::erase_if(_sceneUnloaded, [handle](const auto& l) { return l.first == handle; });
}

GameObject* Scene::Find(const std::string& nameOrPath) const {
    // "A/B/C" splits into the root name "A" and the rest "B/C", which is searched from that root's
    // Transform. If several roots are called "A", the next is tried when one lacks the path. A
    // name without a slash is compared with every object, at any depth, in creation order.
    if (nameOrPath.find('/') != std::string::npos) {
        std::string first = nameOrPath.substr(0, nameOrPath.find('/'));
        std::string rest = nameOrPath.substr(nameOrPath.find('/') + 1);
        for (GameObject* r : _roots) {
            if (r->_destroyRequested || r->name() != first || !r->activeInHierarchy()) continue;
            if (Transform* t = r->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
        return nullptr;
    }
    for (auto& go : _objects)
        if (!go->_destroyRequested && go->name() == nameOrPath && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& go : _objects)
        if (!go->_destroyRequested && go->tag() == tag && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

// Behaviours on inactive objects are listed too; the update loops filter them out. The list keeps
// the order of registration, which is also the order of the calls.
void Scene::RegisterBehaviour(Behaviour* b) {
    b->_order = _behaviourOrder++;
    _behaviours.push_back(b);
}

void Scene::FixedUpdate() {
    // The size is read once, so behaviours registered during the pass are left for a later one.
    // Start runs only in Update, so a new behaviour gets no FixedUpdate before its first Update.
    std::size_t n = _behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_started && b->isActiveAndEnabled() && b->WantsUpdate())
            CallBehaviour(b, "FixedUpdate", &Behaviour::FixedUpdate);
    }
}

void Scene::Update() {
    std::size_t n = _behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && !b->_started && b->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not run again.
            b->_started = true;
            CallBehaviour(b, "Start", &Behaviour::Start);
        }
    }
    // A second loop, so the Starts above are all finished before the first Update runs. With 3
    // behaviours listed, a fourth added by a Start gets neither call until the next frame's pass.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_started && b->isActiveAndEnabled() && b->WantsUpdate())
            CallBehaviour(b, "Update", &Behaviour::Update);
    }
}

void Scene::LateUpdate() {
    // The size is read afresh, but a behaviour added during Update is still skipped because it has
    // not started.
    std::size_t n = _behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_started && b->isActiveAndEnabled() && b->WantsUpdate())
            CallBehaviour(b, "LateUpdate", &Behaviour::LateUpdate);
    }
}

void Scene::RequestDestroy(Object* obj) {
    if (obj->_destroyRequested) return;
    if (dynamic_cast<Transform*>(obj)) return; // a transform goes with its object
    _pendingDestroy.push_back(obj);
}

void Scene::ProcessDestroys() {
    // Destroying can request more destroys (OnDestroy hides children...): loop until quiet.
    while (!_pendingDestroy.empty()) {
        // The queue is emptied first, so requests made by callbacks collect in it for the next
        // round.
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        // Objects may already be gone when a parent in the same batch took them along.
        std::vector<std::weak_ptr<void>> tokens;
        // Tokens are taken while the whole batch is still alive; later a pointer may dangle. They
        // also cover an object queued twice: by its second entry the token has expired.
        for (Object* o : batch)
            tokens.push_back(o->LifeToken());
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (!tokens[i].expired()) DestroyNow(batch[i]);
    }
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr), _behaviours.end());
}

void Scene::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyObjectTree(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponent(c);
}

// Parents come before their children in the result, which sets the order of the destroy callbacks.
void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* t : go->transform()->children())
        CollectSubtree(t->gameObject(), out);
}

void Scene::DestroyComponent(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Marked first, so that component queries made by the callbacks no longer find it.
        b->_destroyRequested = true;
        if (b->_enabledCalled) {
            b->_enabledCalled = false;
            CallBehaviour(b, "OnDisable", &Behaviour::OnDisable);
        }
        if (b->_awoken) CallBehaviour(b, "OnDestroy", &Behaviour::OnDestroy);
        // Comes after the callbacks, so routines they started for this behaviour are stopped as
        // well.
        _routines->StopAllOwnedBy(b);
        // Nulled, not erased: erasing would shift the entries under a running update loop.
        std::replace(_behaviours.begin(), _behaviours.end(), b, static_cast<Behaviour*>(nullptr));
    } else {
        c->_destroyRequested = true;
        if (go->activeInHierarchy()) c->OnHierarchyActiveChanged(false);
    }
    auto& comps = go->_components;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

// Works in passes over the whole subtree: mark, disable, OnDestroy, unlink, free. Nothing is freed
// by these passes until the callbacks have run, so a child's OnDestroy can still reach its parent.
void Scene::DestroyObjectTree(GameObject* root) {
    if (root->_destroyRequested && root->LifeToken().expired()) return;
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    for (GameObject* go : tree)
        go->_destroyRequested = true;
    // Disable and destroy callbacks, parents before children.
    for (GameObject* go : tree) {
        bool active = go->activeInHierarchy();
        for (std::size_t i = 0; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (b->_enabledCalled) {
                    b->_enabledCalled = false;
                    CallBehaviour(b, "OnDisable", &Behaviour::OnDisable);
                }
                _routines->StopAllOwnedBy(b);
            } else if (active && !c->_destroyRequested) {
                c->OnHierarchyActiveChanged(false);
            }
        }
    }
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) {
                b->_destroyRequested = true;
                // A behaviour whose object was never active has had no Awake and gets no OnDestroy
                // either.
                if (b->_awoken) CallBehaviour(b, "OnDestroy", &Behaviour::OnDestroy);
                std::replace(_behaviours.begin(), _behaviours.end(), b, static_cast<Behaviour*>(nullptr));
            }
    // Unlink and free.
    Transform* t = root->transform();
    // Only the root is linked from outside the tree; the descendants go along with it.
    if (t->_parent) {
        auto& c = t->_parent->_children;
        c.erase(std::remove(c.begin(), c.end(), t), c.end());
        t->_parent = nullptr;
    } else {
        _roots.erase(std::remove(_roots.begin(), _roots.end(), root), _roots.end());
    }
    _persistent.erase(std::remove(_persistent.begin(), _persistent.end(), root), _persistent.end());
    for (GameObject* go : tree) {
        auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& p) { return p.get() == go; });
        if (it != _objects.end()) {
            // Moved out and erased first, so that code run by the destructor finds no empty entry
            // in _objects.
            auto keep = std::move(*it);
            _objects.erase(it);
            keep->_transform->_children.clear();
            keep.reset();
        }
    }
}

// Gives -1 for an object that is not a root.
int Scene::RootIndexOf(const GameObject* go) const {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

void Scene::SetRootIndex(GameObject* go, int index) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), go), _roots.end());
    // Clamped after the removal: with 3 roots, 2 remain, so an index of 5 becomes 2 and the object
    // goes last.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, go);
}

// Brings _roots in line with the parent link. A move between two parents changes nothing here, and
// a new root is added at the end.
void Scene::OnRootChanged(GameObject* go) {
    bool isRoot = go->transform()->parent() == nullptr;
    bool listed = std::find(_roots.begin(), _roots.end(), go) != _roots.end();
    if (isRoot && !listed) _roots.push_back(go);
    if (!isRoot && listed) _roots.erase(std::remove(_roots.begin(), _roots.end(), go), _roots.end());
}

} // namespace Engine
