/*
 * Keeps a Box2D world in step with the scene's transforms and turns its contacts into enter, stay
 * and exit callbacks. A registered collider gets its fixture on the nearest registered body at or
 * above it, or on a static body of its own. Transform moves are pulled in by version number before
 * a step or query, and a step writes moved bodies back to their transforms. Box2D's contact
 * callbacks only update a pair table; handlers run from that table once the world's step is over,
 * when the world can be changed again.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/Debug.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Caps the length of a ray, because the tree walk needs a finite end point: an infinite length
// times a direction component of 0 would give NaN.
constexpr float kMaxRayLength = 100000.0f;
// A ray that starts inside a collider shrinks to (almost) its origin.
constexpr float kInsideFraction = 1e-9f;
// Box2D limits the travel of a body in one step; a MovePosition farther than this teleports.
constexpr float kMaxStepTravel = b2_maxTranslation * 0.99f;
// Smallest half extent or radius given to Box2D, so that a collider of size 0 does not make a
// degenerate polygon.
constexpr float kMinExtent = 0.0005f;
// Differences up to this count as no change, which keeps rounding in the conversion to body space
// from rebuilding fixtures.
constexpr float kShapeTolerance = 1e-5f;

// 0: not built yet, 1: running, 2: torn down at exit.
int g_state = 0;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Reads back the collider pointer that CreateFixture stored in the fixture.
Collider2D* FromFixture(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Direction of the rotated x axis in the xy plane, in radians from -pi to pi. A turn of 90 degrees
// about z takes (1, 0, 0) to (0, 1, 0), and atan2(1, 0) is about 1.571.
float Angle2D(const Quaternion& q) {
    Vector3 r = q * Vector3::right();
    return std::atan2(r.y, r.x);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= kShapeTolerance;
}

bool SameShape(const Collider2D::WorldShape& a, const Collider2D::WorldShape& b) {
    return Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) && Near(a.angle, b.angle) &&
           Near(a.halfExtents.x, b.halfExtents.x) && Near(a.halfExtents.y, b.halfExtents.y) &&
           Near(a.radius, b.radius);
}

bool InMask(const Collider2D* c, int mask) {
    return LayerMask::Contains(mask, c->gameObject()->layer());
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Straight on the broad-phase tree, so the callbacks inline and the layer test comes before the
// shape test.
template <class F> void QueryTree(const b2World& world, const b2AABB& box, F& fn) {
    struct Callback {
        const b2BroadPhase* bp;
        F* fn;
        bool QueryCallback(int32 id) { return (*fn)(static_cast<b2FixtureProxy*>(bp->GetUserData(id))); }
    };
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    Callback cb{&bp, &fn};
    bp.Query(&cb, box);
}

// The return value of fn steers the walk: 0 ends it, and a positive value becomes the new
// maxFraction and so clips the ray. Returning the incoming maxFraction leaves the ray as it is.
template <class F> void RayTree(const b2World& world, b2Vec2 p1, b2Vec2 p2, F& fn) {
    struct Callback {
        const b2BroadPhase* bp;
        F* fn;
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            return (*fn)(static_cast<b2FixtureProxy*>(bp->GetUserData(id)), in);
        }
    };
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    Callback cb{&bp, &fn};
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    bp.RayCast(&cb, input);
}

b2AABB BoxAround(b2Vec2 p, float r) {
    b2AABB box;
    box.lowerBound = {p.x - r, p.y - r};
    box.upperBound = {p.x + r, p.y + r};
    return box;
}

} // namespace

// Box2D calls objects of its own interface types, so this class and Filter pass those calls on to
// the PhysicsWorld that owns them.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld* w) : _w(w) {}
    void BeginContact(b2Contact* contact) override { _w->OnBegin(contact); }
    void EndContact(b2Contact* contact) override { _w->OnEnd(contact); }

private:
    PhysicsWorld* _w;
};

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld* w) : _w(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return _w->ShouldCollide(a, b); }

private:
    PhysicsWorld* _w;
};

// The world is built on the first call and destroyed with the other static objects at exit.
PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

// Reads a plain int, which stays valid after the static world is destroyed, so late destructors
// can ask here before they call Get.
bool PhysicsWorld::TornDown() {
    return g_state == 2;
}

PhysicsWorld::PhysicsWorld()
    : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), _listener(std::make_unique<Listener>(this)),
      _filter(std::make_unique<Filter>(this)) {
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_filter.get());
    // Sleeping bodies would not notice static colliders moved onto them.
    _world->SetAllowSleeping(false);
    g_state = 1;
}

PhysicsWorld::~PhysicsWorld() {
    g_state = 2;
    // The listener is detached first so that no contact callback reaches the pair table during
    // teardown. Components can outlive the world, so each is then cut loose: the cleared flag
    // makes a later Unregister return at once, and no pointer into Box2D is left behind.
    _world->SetContactListener(nullptr);
    for (Collider2D* c : _colliders) {
        c->_registered = false;
        c->_fixture = nullptr;
        c->_ownBody = nullptr;
        c->_rb = nullptr;
    }
    for (Rigidbody2D* rb : _bodies) {
        rb->_registered = false;
        rb->_body = nullptr;
    }
}

// ---- colliders ----

void PhysicsWorld::Register(Collider2D* c) {
    if (c->_registered) return;
    c->_registered = true;
    c->_worldIndex = _colliders.size();
    _colliders.push_back(c);
    Bind(c);
}

// The collider leaves both the list and the Box2D world before exits are delivered. A handler that
// unregisters it again returns at the first test, and a query made by a handler no longer finds
// it.
void PhysicsWorld::Unregister(Collider2D* c, bool deliverExits) {
    if (!c->_registered) return;
    Rigidbody2D* rb = c->_rb;
    Unbind(c);
    // The last collider fills the gap, so _worldIndex must be rewritten for it before the pop;
    // this also holds when c is itself the last.
    std::size_t i = c->_worldIndex;
    _colliders[i] = _colliders.back();
    _colliders[i]->_worldIndex = i;
    _colliders.pop_back();
    c->_registered = false;
    // The body's object hears the exits too.
    c->_rb = rb;
    ExitPairsOf(c, deliverExits);
    c->_rb = nullptr;
}

// Walks up from the collider's own object, so the nearest registered body wins. A body that has
// been unregistered is passed over, and the collider falls through to one further up or to none.
Rigidbody2D* PhysicsWorld::FindBody(const Collider2D* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->_registered) return rb;
    return nullptr;
}

void PhysicsWorld::Bind(Collider2D* c) {
    Rigidbody2D* rb = FindBody(c);
    c->_rb = rb;
    // The shape built below comes from the current transform, so its version is the one to compare
    // with at the next sync.
    c->_syncVersion = c->transform()->version();
    if (rb) {
        if (!rb->_body) return; // not simulated: the collider stays out of the world
        CreateFixture(c, rb->_body);
        UpdateMass(rb);
        return;
    }
    Collider2D::WorldShape ws = c->worldShape();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(ws.center);
    def.angle = ws.angle;
    c->_ownBody = _world->CreateBody(&def);
    CreateFixture(c, c->_ownBody);
}

void PhysicsWorld::CreateFixture(Collider2D* c, b2Body* body) {
    Collider2D::WorldShape ws = c->worldShape();
    Collider2D::WorldShape local = ws;
    // The fixture's shape is given in body space. A collider's own static body sits at its centre,
    // so the local pose is zero; on a shared body the world pose is taken back through the body's
    // transform. With the body at (10, 0) and angle 0, a collider centred at (12, 1) gets the
    // local centre (2, 1).
    if (body == c->_ownBody) {
        local.center = {};
        local.angle = 0.0f;
    } else {
        local.center = FromB2(b2MulT(body->GetTransform(), ToB2(ws.center)));
        local.angle = ws.angle - body->GetAngle();
    }
    // Kept so that SyncIfDirty can tell a ride along with the body from a real change of the shape
    // within it.
    c->_localShape = local;
    b2FixtureDef def;
    // For a dynamic body with a positive set mass the density affects only the proportions between
    // fixtures, since UpdateMass rescales the total.
    def.density = 1.0f;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    def.isSensor = c->_isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    b2CircleShape circle;
    b2PolygonShape box;
    if (local.circle) {
        circle.m_p = ToB2(local.center);
        circle.m_radius = std::max(local.radius, kMinExtent);
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(local.halfExtents.x, kMinExtent), std::max(local.halfExtents.y, kMinExtent),
                     ToB2(local.center), local.angle);
        def.shape = &box;
    }
    c->_fixture = body->CreateFixture(&def);
}

void PhysicsWorld::Unbind(Collider2D* c) {
    Rigidbody2D* rb = c->_rb;
    // Destroying the fixture ends its touching contacts through OnEnd. That lowers the pair counts
    // but leaves the pairs in the table.
    if (c->_fixture) {
        c->_fixture->GetBody()->DestroyFixture(c->_fixture);
        c->_fixture = nullptr;
    }
    if (c->_ownBody) {
        _world->DestroyBody(c->_ownBody);
        c->_ownBody = nullptr;
    }
    c->_rb = nullptr;
    // Done once the fixture is gone, so that the remaining fixtures are scaled to the body's set
    // mass again.
    if (rb) UpdateMass(rb);
}

// Replaces the fixture while the pairs stay in the table. If the new fixture touches the same
// collider in the next step, handlers see a stay rather than an exit followed by an enter.
void PhysicsWorld::Rebuild(Collider2D* c) {
    if (!c->_registered) return;
    Unbind(c);
    Bind(c);
}

// Switches the fixture in place and works out the trigger flag of its pairs again, so later stays
// and exits go to the trigger or collision handlers by the current setting.
void PhysicsWorld::SetSensor(Collider2D* c) {
    if (c->_fixture) c->_fixture->SetSensor(c->_isTrigger);
    for (auto& [k, p] : _pairs)
        if (k.first == c->GetInstanceID() || k.second == c->GetInstanceID()) {
            Collider2D* a = p.a.Get();
            Collider2D* b = p.b.Get();
            p.trigger = (a && a->_isTrigger) || (b && b->_isTrigger);
        }
}

// ---- bodies ----

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (rb->_registered) return;
    rb->_registered = true;
    rb->_worldIndex = _bodies.size();
    _bodies.push_back(rb);
    // An unsimulated body is listed but has no Box2D body until SetSimulated creates one.
    if (rb->_simulated) CreateBody(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb, bool deliverExits) {
    if (!rb->_registered) return;
    // Cleared before Rehome runs, because Rehome binds the colliders through FindBody, which would
    // otherwise pick this body again.
    rb->_registered = false;
    rb->_hasMove = false;
    std::size_t i = rb->_worldIndex;
    _bodies[i] = _bodies.back();
    _bodies[i]->_worldIndex = i;
    _bodies.pop_back();
    DestroyBody(rb);
    Rehome(rb, deliverExits);
}

void PhysicsWorld::SetSimulated(Rigidbody2D* rb) {
    if (!rb->_registered) return;
    if (rb->_simulated && !rb->_body) {
        CreateBody(rb);
    } else if (!rb->_simulated && rb->_body) {
        // The body stays registered, so Rehome ties its colliders to it once more. Without a Box2D
        // body they get no fixture and drop out of collisions and queries.
        DestroyBody(rb);
        Rehome(rb, true);
    }
}

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    b2BodyDef def;
    def.type = ToB2(rb->_bodyType);
    Vector3 p = t->position();
    def.position = {p.x, p.y};
    def.angle = Angle2D(t->rotation());
    def.linearVelocity = ToB2(rb->_velocity);
    // The component holds degrees per second and Box2D radians per second: 180 becomes about
    // 3.1416.
    def.angularVelocity = rb->_angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = rb->_drag;
    def.angularDamping = rb->_angularDrag;
    def.gravityScale = rb->_gravityScale;
    def.fixedRotation = rb->_freezeRotation;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->_body = _world->CreateBody(&def);
    // The pose last exchanged with the transform. Step compares the body with it exactly to see
    // whether there is anything to write back.
    rb->_writtenPosition = {def.position.x, def.position.y};
    rb->_writtenAngle = def.angle;
    rb->_syncVersion = t->version();
    // Colliders below it that are in the world move onto this body.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(false)) {
        // FindBody rules out colliders that belong to another body nested further down.
        if (!c->_registered || FindBody(c) != rb) continue;
        if (c->_rb == rb && c->_fixture) continue;
        Unbind(c);
        Bind(c);
    }
    UpdateMass(rb);
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
    if (!rb->_body) return;
    // The velocity goes back into the component, so that CreateBody can restore it if the body is
    // simulated again.
    rb->_velocity = FromB2(rb->_body->GetLinearVelocity());
    rb->_angularVelocity = rb->_body->GetAngularVelocity() * Mathf::Rad2Deg;
    // Box2D would free the fixtures along with the body and leave the colliders' pointers
    // dangling, so they are destroyed one by one first. _rb stays set, since Rehome uses it to
    // find these colliders.
    for (Collider2D* c : _colliders)
        if (c->_rb == rb && c->_fixture) {
            rb->_body->DestroyFixture(c->_fixture);
            c->_fixture = nullptr;
        }
    _world->DestroyBody(rb->_body);
    rb->_body = nullptr;
}

void PhysicsWorld::Rehome(Rigidbody2D* rb, bool deliverExits) {
    // Collected first, because Unbind and Bind change _rb, the very field being matched.
    std::vector<Collider2D*> attached;
    for (Collider2D* c : _colliders)
        if (c->_rb == rb) attached.push_back(c);
    // Exits wait until all the colliders have been rebound, so handlers see the final arrangement.
    // The references are weak because a handler may destroy a collider that is still waiting.
    std::vector<WeakRef<Collider2D>> gone;
    for (Collider2D* c : attached) {
        Unbind(c);
        // Still in the scene: static, on a body further up, or unbound under an unsimulated body.
        // Leaving with its object: out of the world now.
        if (c->isActiveAndEnabled() && !c->gameObject()->destroyRequested()) Bind(c);
        // A collider that got a new fixture keeps its pairs, and the next step decides whether
        // they go on or end.
        if (!c->_fixture) gone.push_back(c);
    }
    for (auto& w : gone)
        if (Collider2D* c = w.Get()) ExitPairsOf(c, deliverExits);
}

void PhysicsWorld::UpdateMass(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // ResetMassData derives mass, centre and inertia from the fixtures; mass and inertia are then
    // scaled by the same factor. Fixtures weighing 4 with a set mass of 2 give a scale of 0.5, so
    // an inertia of 6 becomes 3.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // A set mass of 0 or less leaves the body with the mass its fixtures give.
    if (rb->_mass <= 0.0f) return;
    if (md.mass > 0.0f && b->GetFixtureList()) {
        float scale = rb->_mass / md.mass;
        md.mass = rb->_mass;
        md.I *= scale;
    } else {
        // With no fixtures to measure, the body becomes a point mass at its origin. Zero inertia
        // means that torque does not turn it.
        md.mass = rb->_mass;
        md.center = {0.0f, 0.0f};
        md.I = 0.0f;
    }
    b->SetMassData(&md);
}

void PhysicsWorld::ApplySettings(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    if (!b) return;
    if (b->GetType() != ToB2(rb->_bodyType)) b->SetType(ToB2(rb->_bodyType));
    b->SetLinearDamping(rb->_drag);
    b->SetAngularDamping(rb->_angularDrag);
    b->SetGravityScale(rb->_gravityScale);
    b->SetFixedRotation(rb->_freezeRotation);
    // Changing the type or the fixed rotation makes Box2D compute the mass from density again, so
    // the set mass has to be restored after both.
    UpdateMass(rb);
    b->SetAwake(true);
}

// ---- sync and step ----

void PhysicsWorld::SyncIfDirty() {
    // One global counter makes the usual case a single comparison: if no transform has changed
    // since the last sync, neither list is walked.
    if (Transform::changeCount() == _syncedCount) return;
    // Bodies go first, because the local shapes of the colliders below are measured against their
    // body's new pose.
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_body) continue;
        Transform* t = rb->transform();
        std::uint64_t v = t->version();
        if (v == rb->_syncVersion) continue;
        rb->_syncVersion = v;
        Vector3 p = t->position();
        float a = Angle2D(t->rotation());
        rb->_body->SetTransform({p.x, p.y}, a);
        rb->_body->SetAwake(true);
        // Recorded so that Step does not take this pose for movement of its own and write it back.
        rb->_writtenPosition = {p.x, p.y};
        rb->_writtenAngle = a;
    }
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D* c = _colliders[i];
        if (!c->_fixture) continue;
        std::uint64_t v = c->transform()->version();
        if (v == c->_syncVersion) continue;
        c->_syncVersion = v;
        Collider2D::WorldShape ws = c->worldShape();
        Collider2D::WorldShape local = ws;
        if (c->_ownBody) {
            // A collider with a static body of its own follows its transform by moving that body.
            // Its local pose stays zero, so only a change of extents or radius leads to a new
            // fixture below.
            b2Vec2 pos = c->_ownBody->GetPosition();
            if (!Near(pos.x, ws.center.x) || !Near(pos.y, ws.center.y) ||
                !Near(c->_ownBody->GetAngle(), ws.angle))
                c->_ownBody->SetTransform(ToB2(ws.center), ws.angle);
            local.center = {};
            local.angle = 0.0f;
        } else {
            b2Body* body = c->_fixture->GetBody();
            local.center = FromB2(b2MulT(body->GetTransform(), ToB2(ws.center)));
            local.angle = ws.angle - body->GetAngle();
        }
        // A child that rode along with its body has a new version but the same local shape, so its
        // fixture and contacts survive. Only a real change costs a new fixture, and with it a new
        // mass distribution.
        if (!SameShape(local, c->_localShape)) {
            b2Body* body = c->_fixture->GetBody();
            body->DestroyFixture(c->_fixture);
            c->_fixture = nullptr;
            CreateFixture(c, body);
            if (c->_rb) UpdateMass(c->_rb);
        }
    }
    _syncedCount = Transform::changeCount();
}

void PhysicsWorld::Step(float dt) {
    // The negated test refuses NaN together with zero and negative steps.
    if (!(dt > 0.0f)) return;
    SyncIfDirty();
    struct Move {
        Rigidbody2D* rb;
        b2Vec2 target;
        b2Vec2 savedVelocity;
        float savedDamping;
        float savedGravity;
    };
    std::vector<Move> moves;
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_hasMove) continue;
        // Cleared before the body is looked at, so a move asked of an unsimulated body is dropped
        // and not kept for later.
        rb->_hasMove = false;
        b2Body* b = rb->_body;
        if (!b) continue;
        b2Vec2 target = ToB2(rb->_moveTarget);
        b2Vec2 delta = target - b->GetPosition();
        // Box2D gives static bodies no velocity, so they have to be placed directly as well.
        if (b->GetType() == b2_staticBody || delta.Length() > kMaxStepTravel) {
            b->SetTransform(target, b->GetAngle());
            continue;
        }
        moves.push_back({rb, target, b->GetLinearVelocity(), b->GetLinearDamping(), b->GetGravityScale()});
        // The move becomes a velocity that covers the distance in one step, so the body can still
        // be stopped on the way. With dt 0.02 and a delta of (0.1, 0) it is (5, 0). Damping and
        // gravity would change that distance and are switched off meanwhile.
        b->SetLinearVelocity((1.0f / dt) * delta);
        b->SetLinearDamping(0.0f);
        b->SetGravityScale(0.0f);
    }
    // Runs with 8 velocity and 3 position iterations. The world is locked during this call, and
    // contact callbacks arrive within it, which is why they only do bookkeeping.
    _world->Step(dt, 8, 3);
    for (Move& m : moves) {
        b2Body* b = m.rb->_body;
        // The velocity made up for the move must end with the step, or the body would fly on past
        // its target.
        b->SetLinearVelocity(m.savedVelocity);
        b->SetLinearDamping(m.savedDamping);
        b->SetGravityScale(m.savedGravity);
        // Unobstructed moves land exactly on the target.
        if ((b->GetPosition() - m.target).Length() < 1e-3f) b->SetTransform(m.target, b->GetAngle());
    }
    // Bodies moved by the step carry their objects along.
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (!b || b->GetType() == b2_staticBody) continue;
        Transform* t = rb->transform();
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        bool moved = p.x != rb->_writtenPosition.x || p.y != rb->_writtenPosition.y;
        bool turned = a != rb->_writtenAngle;
        if (moved) {
            // Box2D knows no depth, so z is taken from the transform.
            Vector3 cur = t->position();
            t->SetPosition({p.x, p.y, cur.z});
        }
        // Writing the rotation replaces it with a pure turn about z. Doing so only after a turn
        // lets an object that merely slides keep its tilt about x or y.
        if (turned) t->SetRotation(Quaternion::Euler(0.0f, 0.0f, a * Mathf::Rad2Deg));
        rb->_writtenPosition = {p.x, p.y};
        rb->_writtenAngle = a;
        // Read after the write-back, which can itself change the version; an older number would
        // make the next sync push the same pose back into the body.
        rb->_syncVersion = t->version();
    }
    // Only the write-backs above have moved anything since the sync, and they match the world.
    _syncedCount = Transform::changeCount();
    DispatchStep();
}

// ---- contacts ----

void PhysicsWorld::OnBegin(b2Contact* contact) {
    Collider2D* a = FromFixture(contact->GetFixtureA());
    Collider2D* b = FromFixture(contact->GetFixtureB());
    if (!a || !b) return;
    // The lower instance ID comes first, so the key is the same whichever way round Box2D reports
    // the two fixtures.
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    Pair& p = _pairs[{a->GetInstanceID(), b->GetInstanceID()}];
    if (!p.a) {
        p.a = a;
        p.b = b;
    }
    // Counts the open contacts between the two colliders; DispatchStep takes the pair as touching
    // while this is above 0. No handler is called from here.
    ++p.raw;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.contact = contact;
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    Collider2D* a = FromFixture(contact->GetFixtureA());
    Collider2D* b = FromFixture(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    auto it = _pairs.find({a->GetInstanceID(), b->GetInstanceID()});
    if (it == _pairs.end()) return;
    // The pair itself stays, because DispatchStep needs it to notice that an entered pair has come
    // apart.
    if (it->second.raw > 0) --it->second.raw;
    // Box2D may free the contact at any time after this call, so the pointer must not be kept.
    if (it->second.contact == contact) it->second.contact = nullptr;
}

// Takes the place of Box2D's default filter, so the category, mask and group settings of fixtures
// play no part; the layer matrix decides.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    const Collider2D* a = FromFixture(fa);
    const Collider2D* b = FromFixture(fb);
    if (!a || !b) return true;
    return !GetIgnore(a->gameObject()->layer(), b->gameObject()->layer());
}

void PhysicsWorld::ExitPairsOf(const Collider2D* c, bool deliver) {
    std::uint64_t id = c->GetInstanceID();
    // Keys are gathered first, because a handler may add or erase pairs while the exits are being
    // delivered.
    std::vector<Key> keys;
    for (auto& [k, p] : _pairs)
        if (k.first == id || k.second == id) keys.push_back(k);
    for (const Key& k : keys) {
        auto it = _pairs.find(k);
        if (it == _pairs.end()) continue;
        // Copied and erased before delivery: a handler that leads back here no longer finds the
        // pair, so its exit is not sent twice. A pair whose enter was never delivered gets no exit
        // either.
        Pair p = it->second;
        _pairs.erase(it);
        if (deliver && p.entered) Deliver(Kind::Exit, p);
    }
}

void PhysicsWorld::DispatchStep() {
    // The first pass notes what each pair is due and the second delivers it, so handlers cannot
    // upset the walk over the table. A pair that touches in steps 1 and 2 and is apart in step 3
    // yields enter, stay and exit.
    std::vector<std::pair<Key, Kind>> actions;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        Pair& p = it->second;
        // A snapshot for this dispatch, which IsTouchingLayers also reads until the next one.
        p.touching = p.raw > 0;
        // One side no longer exists, so there is nothing to hand to a callback and the pair is
        // dropped without an exit.
        if (!p.a || !p.b) {
            it = _pairs.erase(it);
            continue;
        }
        if (p.touching)
            actions.push_back({it->first, p.entered ? Kind::Stay : Kind::Enter});
        else if (p.entered)
            actions.push_back({it->first, Kind::Exit});
        else {
            // The contact began and ended between two dispatches, so neither an enter nor an exit
            // is sent.
            it = _pairs.erase(it);
            continue;
        }
        ++it;
    }
    // Handlers may disable, destroy or move things: each action re-checks its pair first.
    for (auto& [k, kind] : actions) {
        auto it = _pairs.find(k);
        if (it == _pairs.end()) continue;
        Pair& p = it->second;
        switch (kind) {
        case Kind::Enter:
            if (!p.touching || p.entered) continue;
            // Set before delivery, so that if the handler removes one of the colliders,
            // ExitPairsOf finds the pair entered and sends the matching exit.
            p.entered = true;
            // Passed as a copy, because a handler may erase the pair from the table and leave the
            // reference dangling.
            Deliver(kind, Pair(p));
            break;
        case Kind::Stay:
            if (!p.touching || !p.entered) continue;
            Deliver(kind, Pair(p));
            break;
        case Kind::Exit: {
            if (p.touching || !p.entered) continue;
            Pair copy = p;
            _pairs.erase(it);
            Deliver(kind, copy);
            break;
        }
        }
    }
}

void PhysicsWorld::Deliver(Kind kind, const Pair& p) {
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) return;
    // The collider with the lower instance ID hears first.
    DeliverSide(kind, p.trigger, a, b, p.contact);
    // The first side's handlers may have torn the pair down.
    a = p.a.Get();
    b = p.b.Get();
    if (!a || !b) return;
    // The first side's handlers may have destroyed the contact, and the copy would not show it.
    // The live pair would, because OnEnd clears its pointer, so the contact is used only if both
    // still agree.
    b2Contact* contact = p.contact;
    if (contact) {
        auto it = _pairs.find({a->GetInstanceID(), b->GetInstanceID()});
        if (it == _pairs.end() || it->second.contact != contact) contact = nullptr;
    }
    DeliverSide(kind, p.trigger, b, a, contact);
}

void PhysicsWorld::DeliverSide(Kind kind, bool trigger, Collider2D* self, Collider2D* other,
                               b2Contact* contact) {
    // Receivers: the behaviours of the collider's object and of its body's object.
    std::vector<WeakRef<Behaviour>> receivers;
    GameObject* objects[2] = {self->gameObject(), nullptr};
    if (self->_rb && self->_rb->gameObject() != self->gameObject()) objects[1] = self->_rb->gameObject();
    for (GameObject* go : objects) {
        if (!go) continue;
        for (auto& comp : go->components())
            if (auto* bh = dynamic_cast<Behaviour*>(comp.get()); bh && !dynamic_cast<Collider2D*>(bh))
                receivers.emplace_back(bh);
    }
    if (receivers.empty()) return;

    Collision2D collision;
    if (!trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        // Velocities are those at the time of delivery, and a collider without a fixture counts as
        // standing still. With self at (2, 0) and other at (-1, 0) the relative velocity is (-3,
        // 0).
        b2Vec2 vs = self->_fixture ? self->_fixture->GetBody()->GetLinearVelocity() : b2Vec2(0, 0);
        b2Vec2 vo = other->_fixture ? other->_fixture->GetBody()->GetLinearVelocity() : b2Vec2(0, 0);
        collision.relativeVelocity = FromB2(vo - vs);
        if (contact && kind != Kind::Exit && contact->IsTouching()) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            bool selfIsA = FromFixture(contact->GetFixtureA()) == self;
            Vector2 n = FromB2(wm.normal);
            // Box2D's normal points from fixture A to fixture B, but the receiver expects it to
            // point towards itself. For a box A resting on ground B, (0, -1) is flipped to (0, 1).
            if (selfIsA) n = -n;
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
                collision.contacts.push_back({FromB2(wm.points[i]), n});
        }
    }

    WeakRef<Collider2D> otherRef(other);
    static const char* kTriggerNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    static const char* kCollisionNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
    // Used as an index into both name tables, so Kind has to keep the order enter, stay, exit.
    int ki = static_cast<int>(kind);
    for (auto& w : receivers) {
        Behaviour* bh = w.Get();
        Collider2D* o = otherRef.Get();
        // An earlier handler destroyed the other collider, so the remaining behaviours are not
        // called with a dead pointer.
        if (!o) return;
        // Tested just before each call, because an earlier handler may have disabled or destroyed
        // this receiver.
        if (!bh || !bh->isActiveAndEnabled() || bh->gameObject()->destroyRequested()) continue;
        std::string where =
            bh->gameObject()->name() + "." + (trigger ? kTriggerNames[ki] : kCollisionNames[ki]);
        // The label names object and callback, as in "Player.OnTriggerEnter2D".
        Scene::Guard(where, [&] {
            if (trigger) {
                if (kind == Kind::Enter)
                    bh->OnTriggerEnter2D(o);
                else if (kind == Kind::Stay)
                    bh->OnTriggerStay2D(o);
                else
                    bh->OnTriggerExit2D(o);
            } else {
                if (kind == Kind::Enter)
                    bh->OnCollisionEnter2D(collision);
                else if (kind == Kind::Stay)
                    bh->OnCollisionStay2D(collision);
                else
                    bh->OnCollisionExit2D(collision);
            }
        });
    }
}

// Answers from the pair table as of the last dispatch and runs no new query, so moves made since
// then do not show. Trigger pairs count as well as solid ones.
bool PhysicsWorld::IsTouchingLayers(const Collider2D* c, int layerMask) const {
    if (!c->_registered) return false;
    std::uint64_t id = c->GetInstanceID();
    for (auto& [k, p] : _pairs) {
        if (!p.touching || (k.first != id && k.second != id)) continue;
        const Collider2D* other = (k.first == id ? p.b : p.a).Get();
        if (other && InMask(other, layerMask)) return true;
    }
    return false;
}

// ---- layer matrix ----

void PhysicsWorld::SetIgnore(int l1, int l2, bool ignore) {
    if (l1 < 0 || l1 >= 32 || l2 < 0 || l2 >= 32) {
        Debug::LogError("IgnoreLayerCollision: layer out of range (" + std::to_string(l1) + ", " +
                        std::to_string(l2) + ")");
        return;
    }
    // The matrix is kept symmetric, so GetIgnore can read a single row. Ignoring layers 1 and 2
    // sets bit 2 (value 4) in row 1 and bit 1 (value 2) in row 2.
    std::uint32_t b1 = 1u << l1, b2 = 1u << l2;
    bool was = (_ignore[l1] & b2) != 0;
    if (ignore) {
        _ignore[l1] |= b2;
        _ignore[l2] |= b1;
    } else {
        _ignore[l1] &= ~b2;
        _ignore[l2] &= ~b1;
    }
    // Refilter makes Box2D ask ShouldCollide again in the next step, where pairs now ignored end
    // and pairs now allowed can begin. It visits every fixture, so an unchanged setting skips it.
    if (was != ignore)
        for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                f->Refilter();
}

bool PhysicsWorld::GetIgnore(int l1, int l2) const {
    // Layers outside 0 to 31 count as not ignored; the test also keeps the index and the shift in
    // range.
    if (l1 < 0 || l1 >= 32 || l2 < 0 || l2 >= 32) return false;
    return (_ignore[l1] & (1u << l2)) != 0;
}

void PhysicsWorld::ResetIgnore() {
    bool any = false;
    for (auto& row : _ignore) {
        any = any || row != 0;
        row = 0;
    }
    // Refiltering is worth its cost only if some row held an ignored layer.
    if (any)
        for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                f->Refilter();
}

// ---- queries ----

Collider2D* PhysicsWorld::FirstContaining(b2Vec2 p, int layerMask) {
    Collider2D* best = nullptr;
    auto fn = [&](b2FixtureProxy* proxy) {
        Collider2D* c = FromFixture(proxy->fixture);
        if (c && InMask(c, layerMask) && proxy->fixture->TestPoint(p) &&
            (!best || c->GetInstanceID() < best->GetInstanceID()))
            best = c;
        // The walk goes on after a match, because the tree does not visit colliders in order of
        // instance ID.
        return true;
    };
    // The small box only picks candidates from the tree; TestPoint decides on the exact point.
    QueryTree(*_world, BoxAround(p, 1e-4f), fn);
    return best;
}

namespace {

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float distance, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    h.transform = c->transform();
    h.rigidbody = c->attachedRigidbody();
    return h;
}

} // namespace

// A collider that contains the origin lies on every ray from it, so the tree walk of the ray
// meets it: the walk tests the origin against each collider it meets before casting against it.
// (Box2D's own shape cast would skip such a collider.)
RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    if (!Finite(origin) || !Finite(direction) || layerMask == 0) return {};
    SyncIfDirty();
    Vector2 d = direction.normalized();
    b2Vec2 o = ToB2(origin);
    // Without length or direction the cast is just a test of the origin. The negated comparison
    // sends a NaN distance this way too.
    if (!(distance > 0.0f) || d == Vector2::zero()) {
        if (Collider2D* inside = FirstContaining(o, layerMask))
            return MakeHit(inside, origin, -d, 0.0f, 0.0f);
        return {};
    }
    float len = std::min(distance, kMaxRayLength);
    Collider2D* best = nullptr;
    bool bestInside = false;
    b2RayCastOutput bestOut;
    // Real fractions end at 1, so the first hit always beats this value, and best is set by the
    // time two fractions can be equal.
    bestOut.fraction = 2.0f;
    auto fn = [&](b2FixtureProxy* proxy, const b2RayCastInput& in) -> float {
        Collider2D* c = FromFixture(proxy->fixture);
        if (!c || !InMask(c, layerMask)) return in.maxFraction;
        if (proxy->fixture->TestPoint(o)) {
            // The first collider found around the origin displaces a hit found farther along, and
            // among several the lowest ID wins. The fraction returned is tiny but not 0, since 0
            // would end the walk before the others were compared.
            if (!bestInside || c->GetInstanceID() < best->GetInstanceID()) best = c;
            bestInside = true;
            return kInsideFraction; // keep looking only at colliders around the origin
        }
        if (bestInside) return in.maxFraction;
        b2RayCastOutput out;
        if (!proxy->fixture->RayCast(&out, in, proxy->childIndex)) return in.maxFraction;
        if (out.fraction < bestOut.fraction ||
            (out.fraction == bestOut.fraction && c->GetInstanceID() < best->GetInstanceID())) {
            best = c;
            bestOut = out;
        }
        // Clips the ray at this hit, so the tree can skip what lies farther away.
        return out.fraction;
    };
    RayTree(*_world, o, ToB2(origin + d * len), fn);
    if (!best) return {};
    if (bestInside) return MakeHit(best, origin, -d, 0.0f, 0.0f);
    float dist = bestOut.fraction * len;
    // The fraction refers to the distance asked for, not to the capped length: a hit at 50 on a
    // cast of 200 gives 0.25. An infinite distance would turn it into 0, so the part of the capped
    // ray is used instead.
    float fraction = std::isfinite(distance) ? dist / distance : bestOut.fraction;
    return MakeHit(best, origin + d * dist, FromB2(bestOut.normal), dist, fraction);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!Finite(origin) || !Finite(direction) || layerMask == 0) return hits;
    SyncIfDirty();
    Vector2 d = direction.normalized();
    b2Vec2 o = ToB2(origin);
    if (!(distance > 0.0f) || d == Vector2::zero()) {
        auto inside = [&](b2FixtureProxy* proxy) {
            Collider2D* c = FromFixture(proxy->fixture);
            if (c && InMask(c, layerMask) && proxy->fixture->TestPoint(o))
                hits.push_back(MakeHit(c, origin, -d, 0.0f, 0.0f));
            return true;
        };
        QueryTree(*_world, BoxAround(o, 1e-4f), inside);
    } else {
        float len = std::min(distance, kMaxRayLength);
        bool finiteDistance = std::isfinite(distance);
        auto fn = [&](b2FixtureProxy* proxy, const b2RayCastInput& in) -> float {
            Collider2D* c = FromFixture(proxy->fixture);
            if (!c || !InMask(c, layerMask)) return in.maxFraction;
            if (proxy->fixture->TestPoint(o)) {
                hits.push_back(MakeHit(c, origin, -d, 0.0f, 0.0f));
                return in.maxFraction;
            }
            b2RayCastOutput out;
            if (!proxy->fixture->RayCast(&out, in, proxy->childIndex)) return in.maxFraction;
            float dist = out.fraction * len;
            hits.push_back(MakeHit(c, origin + d * dist, FromB2(out.normal), dist,
                                   finiteDistance ? dist / distance : out.fraction));
            // Each path through this callback returns the incoming maxFraction, so the ray is not
            // clipped and colliders behind a hit are reported too.
            return in.maxFraction;
        };
        RayTree(*_world, o, ToB2(origin + d * len), fn);
    }
    // The tree yields hits in its own order, so the order that callers see is made here.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                        bool firstOnly) {
    std::vector<Collider2D*> out;
    if (!Finite(point) || std::isnan(radius) || layerMask == 0) return out;
    SyncIfDirty();
    // A negative radius is treated as 0, which leaves the point itself.
    radius = std::max(radius, 0.0f);
    struct Found {
        float distance;
        Collider2D* c;
    };
    std::vector<Found> found;
    auto fn = [&](b2FixtureProxy* proxy) {
        Collider2D* c = FromFixture(proxy->fixture);
        if (!c || !InMask(c, layerMask)) return true;
        // The tree compares boxes only, so the exact distance decides. Around a circle of radius 2
        // at the origin, a nearest point of (1.8, 1.8) falls inside the square but is about 2.55
        // away and is left out.
        float dist = Vector2::Distance(c->ClosestPoint(point), point);
        if (dist <= radius) found.push_back({dist, c});
        return true;
    };
    QueryTree(*_world, BoxAround(ToB2(point), radius + 1e-4f), fn);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.c->GetInstanceID() < b.c->GetInstanceID();
    });
    for (auto& f : found) {
        out.push_back(f.c);
        // The list is sorted by now, so stopping after one entry leaves the nearest collider.
        if (firstOnly) break;
    }
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    if (!Finite(point) || layerMask == 0) return nullptr;
    SyncIfDirty();
    return FirstContaining(ToB2(point), layerMask);
}

} // namespace Engine
