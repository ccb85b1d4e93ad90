/*
 * Numbers the objects and routes destruction to the scene that owns them; an object without a
 * scene is left alone.
 */
#include "Engine/Scene/Object.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <atomic>

namespace Engine {

std::uint64_t Object::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

namespace {
Scene* SceneOf(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return go->scene();
    // A component not yet attached has no game object, and so no scene to destroy it.
    if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject() ? c->gameObject()->scene() : nullptr;
    return nullptr;
}
} // namespace

void Object::Destroy(Object* obj) {
    if (!obj || obj->_destroyRequested) return;
    if (Scene* s = SceneOf(obj)) s->RequestDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (Scene* s = SceneOf(obj)) s->DestroyNow(obj);
}

} // namespace Engine
