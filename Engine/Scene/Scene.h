#pragma once
// The scene: owns every GameObject, runs the behaviours' frame calls in creation order, carries
// out destroy requests at the end of the frame and owns the routine scheduler. Objects marked
// DontDestroyOnLoad survive UnloadNonPersistent (a scene load).
//
// Every call into game code (behaviour callbacks) runs inside an exception boundary: a throw is
// logged with the object and method name and ends only that call.
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Routine.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    ~Scene();

    // The scene that new objects go to when no scene is named (one at a time).
    static Scene* Active() { return _active; }
    static void SetActive(Scene* s) { _active = s; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* go);
    bool IsPersistent(const GameObject* go) const;
    // Destroys every root object not kept across loads, at once (call at a frame boundary), then
    // tells the scene-unloaded listeners.
    void UnloadNonPersistent();
    // The scene-unloaded notification. A listener may add or remove listeners while it runs; one
    // removed is not called any more, one added first hears the next unload.
    int AddSceneUnloadedListener(std::function<void()> fn);
    void RemoveSceneUnloadedListener(int handle);

    // First active object with this name, or a '/'-separated path from a root.
    GameObject* Find(const std::string& nameOrPath) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : _objects) {
            if (go->_destroyRequested || (!includeInactive && !go->activeInHierarchy())) continue;
            if (auto* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : _objects) {
            if (go->_destroyRequested || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto* c : go->GetComponents<T>())
                out.push_back(c);
        }
        return out;
    }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    RoutineScheduler& Routines() { return *_routines; }

    // Frame phases, called by the main loop.
    void FixedUpdate();
    void Update();
    void LateUpdate();
    // Carries out the destroy requests of the frame.
    void ProcessDestroys();

    // Runs fn inside the exception boundary; false when it threw.
    static bool Guard(const std::string& where, const std::function<void()>& fn);
    // The same, the place named as who + what (joined only for the log, not on every call).
    static bool Guard(const std::string& who, const char* what, const std::function<void()>& fn);

    // Internal, for Object::Destroy and the hierarchy.
    void RequestDestroy(Object* obj);
    void DestroyNow(Object* obj);
    int RootIndexOf(const GameObject* go) const;
    void SetRootIndex(GameObject* go, int index);
    void OnRootChanged(GameObject* go);
    void RegisterBehaviour(Behaviour* b);
    static void CallBehaviour(Behaviour* b, const char* method, void (Behaviour::*fn)());

private:
    void DestroyObjectTree(GameObject* go);
    void DestroyComponent(Component* c);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<const GameObject*> _persistent;
    std::vector<Behaviour*> _behaviours; // creation order; null where removed
    std::vector<Object*> _pendingDestroy;
    std::vector<std::pair<int, std::function<void()>>> _sceneUnloaded;
    int _nextSceneUnloadedHandle = 1;
    std::size_t _behaviourOrder = 0;
    std::unique_ptr<RoutineScheduler> _routines;
    static Scene* _active;
};

} // namespace Engine
