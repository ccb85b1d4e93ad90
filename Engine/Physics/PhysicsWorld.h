#pragma once
// The one Box2D world behind Physics2D and the colliders and bodies (internal to the physics
// module; game code uses Physics2D, Collider2D and Rigidbody2D).
//
// Each enabled collider has one fixture: on the body of its attached Rigidbody2D, or on a static
// body of its own. Box2D's contact callbacks only count touches per collider pair; what the
// game hears is worked out after each step from those counts (enter, stay, exit), and exits are
// also delivered at once when a collider leaves the world (disabled, deactivated, destroyed).
// Box2D is never changed from inside its own callbacks.
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/WeakRef.h"
#include <box2d/box2d.h>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    // True once the world is gone at exit (later destructors then leave it alone).
    static bool TornDown();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c, bool deliverExits);
    void Rebuild(Collider2D* c);
    void SetSensor(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb, bool deliverExits);
    void SetSimulated(Rigidbody2D* rb);
    // Type, damping, gravity, rotation lock or mass changed.
    void ApplySettings(Rigidbody2D* rb);

    void SyncIfDirty();
    void Step(float dt);

    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask, bool firstOnly);
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    bool IsTouchingLayers(const Collider2D* c, int layerMask) const;
    // Broad-phase tree quality (area ratio, 1 is ideal) and height, for the benchmarks.
    float TreeQuality() const { return _world->GetTreeQuality(); }
    int TreeHeight() const { return _world->GetTreeHeight(); }

    void SetIgnore(int layer1, int layer2, bool ignore);
    bool GetIgnore(int layer1, int layer2) const;
    void ResetIgnore();

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>; // instance ids, lower first
    struct Pair {
        WeakRef<Collider2D> a, b; // a has the lower id
        int raw = 0;              // Box2D touches now
        bool touching = false;    // as of the last step
        bool entered = false;     // enter delivered, exit not yet
        bool trigger = false;
        b2Contact* contact = nullptr;
    };
    enum class Kind { Enter, Stay, Exit };
    class Listener;
    class Filter;

    void Bind(Collider2D* c);
    void Unbind(Collider2D* c);
    void CreateFixture(Collider2D* c, b2Body* body);
    Rigidbody2D* FindBody(const Collider2D* c) const;
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    // Colliders attached to rb find their place again after its body went.
    void Rehome(Rigidbody2D* rb, bool deliverExits);
    void UpdateMass(Rigidbody2D* rb);
    void ExitPairsOf(const Collider2D* c, bool deliver);
    void DispatchStep();
    void Deliver(Kind kind, const Pair& p);
    void DeliverSide(Kind kind, bool trigger, Collider2D* self, Collider2D* other, b2Contact* contact);
    Collider2D* FirstContaining(b2Vec2 p, int layerMask);
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<Filter> _filter;
    std::vector<Collider2D*> _colliders;
    std::vector<Rigidbody2D*> _bodies;
    std::map<Key, Pair> _pairs;
    std::uint64_t _syncedCount = ~std::uint64_t(0);
    std::uint32_t _ignore[32] = {};
};

} // namespace Engine
