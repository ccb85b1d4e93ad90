#pragma once
// Base of everything that lives in the scene (game objects and their components). Each object
// carries a life token: WeakRef watches it, so a reference kept across frames reads as null once
// the object is gone. Destroy is a request carried out at the end of the frame.
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return _alive; }
    std::uint64_t GetInstanceID() const { return _instanceId; }
    // Destroy was requested (or is under way); the object is about to go.
    bool destroyRequested() const { return _destroyRequested; }

    // Destroys a game object (with its children) or a component at the end of this frame.
    static void Destroy(Object* obj);
    // Destroys at once; only for code that runs outside scene iteration (tests, tear-down).
    static void DestroyImmediate(Object* obj);

protected:
    bool _destroyRequested = false;
    friend class Scene;

private:
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
    std::uint64_t _instanceId = NextId();
    static std::uint64_t NextId();
};

} // namespace Engine
