/*
 * Forwards static calls to the single PhysicsWorld and holds no state of its own. Install wires
 * physics into an application: it registers the component types, gives templates a way to turn
 * layer names into numbers, and hooks a world step into the fixed-update phase. Casts between two
 * points become ray casts along their difference.
 */
#include "Engine/Physics/Physics2D.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The world normalizes the direction, so the raw difference will do. From (1, 1) to (4, 5) it
    // is (3, 4) with length 5. Equal points give length 0, which the world treats as a test of the
    // point itself.
    Vector2 d = end - start;
    return PhysicsWorld::Get().Raycast(start, d, d.magnitude(), layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    Vector2 d = end - start;
    return PhysicsWorld::Get().RaycastAll(start, d, d.magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // The world still gathers and sorts all overlaps; the last argument only cuts the result down
    // to the nearest.
    auto all = PhysicsWorld::Get().OverlapCircleAll(point, radius, layerMask, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return PhysicsWorld::Get().OverlapCircleAll(point, radius, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return PhysicsWorld::Get().OverlapPoint(point, layerMask);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnore(layer1, layer2);
}

void Physics2D::ResetLayerCollisions() {
    PhysicsWorld::Get().ResetIgnore();
}

void Physics2D::RegisterComponents() {
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
}

int Physics2D::Install(Application& app) {
    RegisterComponents();
    Template::SetLayerResolver([](const std::string& name) { return LayerMask::NameToLayer(name); });
    // The step length is read inside the hook, so a changed fixed delta applies from the next step
    // on.
    return app.AddPhaseHook(FramePhase::FixedUpdate, 0,
                            [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
}

void Physics2D::Simulate(float step) {
    PhysicsWorld::Get().Step(step);
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().SyncIfDirty();
}

} // namespace Engine
