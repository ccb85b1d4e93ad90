#pragma once
// The 2D physics of the game, over Box2D: ray, line, circle and point queries against the
// colliders in the scene, the layer collision matrix, and the fixed step that the main loop runs.
//
// Query rules: triggers are hit like solid colliders; a query that starts inside a collider
// reports it at the start point with distance 0; disabled colliders and colliders of inactive
// objects are not there at all. The "All" queries sort their results: rays by distance,
// overlaps by the distance from the centre to the collider (0 when the centre is inside), and
// equal distances by creation order of the colliders. Queries see every move made since the
// last step: a moved transform is synced into the world before the query runs.
//
// Stepping: Install adds one physics step to each fixed step of the application (0.02 s of scaled
// time; none at time scale 0). A step syncs moved transforms into the bodies, advances the
// world, writes dynamic and kinematic bodies back to their transforms, then delivers trigger and
// collision callbacks (OnTriggerEnter2D ... OnCollisionExit2D on the behaviours of both objects).
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Vector2.h"
#include <vector>

namespace Engine {

class Application;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Part of the cast length at which the hit lies, in [0, 1].
    float fraction = 0.0f;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards the receiving one.
    Vector2 normal;
};

// A collision as the receiving behaviour sees it: `collider` is the other one, `otherCollider`
// its own. Contact points are empty on exit.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other body relative to the receiving one.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~0;

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 int layerMask = DefaultRaycastLayers);
    // The nearest collider that overlaps the circle, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    // The first created collider that contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);

    // Colliders on the two layers stop colliding and triggering with each other (or start again).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Every layer collides with every layer again.
    static void ResetLayerCollisions();

    // Adds the physics step to the application's fixed steps (call once per application),
    // registers the physics components with the templates and lets templates name layers.
    // Returns the phase hook handle.
    static int Install(Application& app);
    // "CircleCollider2D", "BoxCollider2D", "Rigidbody2D", "BoxCollider" (part of Install).
    static void RegisterComponents();
    // One physics step of the given length (what the installed hook runs each fixed step).
    static void Simulate(float step);
    // Pushes transform moves into the world now (queries and steps do this themselves).
    static void SyncTransforms();
};

} // namespace Engine
