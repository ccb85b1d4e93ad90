/*
 * Exercises 2D physics from queries and contact callbacks to body movement and loading from JSON,
 * along with layer masks and the 3D picking ray. The fixture installs Physics2D on the test
 * application and offers helpers that build colliders and bodies. ContactLog behaviours append to
 * one shared list; a test moves something, runs FixedStep for exactly one physics step, then calls
 * Take to read and empty that list. Creation order matters throughout, since it settles ties in
 * queries and the expected order of callbacks.
 */
#include "Engine/Physics/Physics2D.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Records the physics callbacks it hears as "Kind:otherName".
struct ContactLog : Behaviour {
    // Borrowed from the fixture; while it is null, nothing is recorded.
    std::vector<std::string>* out = nullptr;
    // The entry starts with the listener's own name, as in "zone.TriggerEnter:mover", so one list
    // can hold both sides of a contact.
    void Rec(const char* kind, Collider2D* other) {
        if (out)
            out->push_back(gameObject()->name() + "." + kind + ":" +
                           (other ? other->gameObject()->name() : "?"));
    }
    void OnTriggerEnter2D(Collider2D* o) override { Rec("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Rec("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Rec("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Rec("CollisionEnter", c.collider);
        // An enter without contact points resets the normal, so a value from an earlier collision
        // can't linger.
        lastNormal = c.contacts.empty() ? Vector2() : c.contacts[0].normal;
    }
    void OnCollisionStay2D(const Collision2D& c) override { Rec("CollisionStay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Rec("CollisionExit", c.collider); }
    Vector2 lastNormal;
};

// Stands beside a ContactLog to show that an exception in one handler doesn't keep the others from
// being called.
struct ThrowsOnEnter : Behaviour {
    void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("enter failed"); }
};

class Physics2DTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needs the application that the base SetUp creates, so it can't come first.
        Physics2D::Install(*app);
    }
    void TearDown() override {
        // Ignored layer pairs are set through static calls and not on the fixture, so a test that
        // changes them must not pass them on to the next.
        Physics2D::ResetLayerCollisions();
        EngineFixture::TearDown();
    }
    GameObject* Object(const std::string& name, Vector2 pos, int layer) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform()->SetPosition({pos.x, pos.y, 0.0f});
        go->SetLayer(layer);
        return go;
    }
    // Builds a collider without a Rigidbody2D, which makes it static. The size is the full width
    // and height: {2, 2} at x = 5 covers x from 4 to 6.
    BoxCollider2D* Box(const std::string& name, Vector2 pos, Vector2 size, int layer = 0,
                       bool trigger = false) {
        auto* c = Object(name, pos, layer)->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    CircleCollider2D* Circle(const std::string& name, Vector2 pos, float r, int layer = 0,
                             bool trigger = false) {
        auto* c = Object(name, pos, layer)->AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        c->SetIsTrigger(trigger);
        return c;
    }
    // Adds a body to a circle. Rotation is frozen so that a contact can't spin it, and tests count
    // on it resting where it is placed until they give it a velocity or a target.
    Rigidbody2D* Mover(const std::string& name, Vector2 pos, float r, int layer = 0) {
        auto* c = Circle(name, pos, r, layer);
        auto* rb = c->gameObject()->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        return rb;
    }
    // Every log writes to the same vector, so the order of callbacks across different objects can
    // be checked too.
    ContactLog* Log(GameObject* go) {
        auto* l = go->AddComponent<ContactLog>();
        l->out = &events;
        return l;
    }
    // One frame that runs exactly one physics step.
    void FixedStep() {
        // A 0.02 s frame equals the fixed step, and the assertion catches a frame that ran none or
        // two. It needs a time scale of 1. A failed ASSERT here leaves only this helper, not the
        // calling test.
        float before = Time::fixedTime();
        Step(1, 0.02);
        ASSERT_NEAR(Time::fixedTime() - before, 0.02f, 1e-4f);
    }
    // Moves through the transform, not the body, so physics has to notice the change by itself.
    static void Place(Component* c, Vector2 p) { c->transform()->SetPosition({p.x, p.y, 0.0f}); }
    // Empties the list as it returns it, so the next call shows only what happened in between.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

// These lookups run at program start, before any fixture exists, so layer names must resolve
// without an application.
const int kBuilding = LayerMask::NameToLayer("Building");
const int kEnemy = LayerMask::NameToLayer("Enemy");
const int kProps = LayerMask::NameToLayer("Props");
const int kPlayer = LayerMask::NameToLayer("Player");
const int kGround = LayerMask::NameToLayer("Ground");

} // namespace

TEST(LayerMaskTest, NamesAndMasks) {
    const char* names[] = {"Enemy", "Player", "Building", "Ground", "Props", "Grass"};
    int mask = 0;
    for (const char* n : names) {
        int layer = LayerMask::NameToLayer(n);
        // Rules out both -1 for an unknown name and 0 for "Default", and keeps the shift below
        // from getting a negative count.
        ASSERT_GE(layer, 1) << n;
        EXPECT_EQ(LayerMask::LayerToName(layer), n);
        // The mask holds the bits of the names seen so far, so an overlap means two names share a
        // layer.
        EXPECT_EQ(mask & (1 << layer), 0) << n << " shares a bit";
        mask |= LayerMask::GetMask(n);
    }
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Player", "Building", "Ground", "Props", "Grass"), mask);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // An unknown name gives -1 as a layer but 0 as a mask, so a misspelt name in a query matches
    // nothing and adds nothing to the other names.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask("Nope"), 0);
    EXPECT_EQ(LayerMask::GetMask("Nope", "Enemy"), LayerMask::GetMask("Enemy"));
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // A layer of -1 must give no bit, as shifting by a negative count is undefined.
    EXPECT_EQ(LayerMask::LayerBit(-1), 0);
}

// The query rules, one case per row, against one fixed little world.
TEST_F(Physics2DTest, QueryTable) {
    Box("wallA", {5, 0}, {2, 2}, kBuilding);       // x in [4, 6]
    Box("wallB", {10, 0}, {2, 2}, kBuilding);      // x in [9, 11]
    Circle("trig", {7.5f, 0}, 0.5f, kProps, true); // x in [7, 8], a trigger
    Circle("enemy", {0, 5}, 1.0f, kEnemy);
    // This box and the next lie between the origin and wallA, at x from 1.5 to 2.5 and from 2.75
    // to 3.25. A ray that failed to skip them would report them first.
    Box("disabled", {2, 0}, {1, 1}, kBuilding)->SetEnabled(false);
    Box("inactive", {3, 0}, {0.5f, 0.5f}, kBuilding)->gameObject()->SetActive(false);
    Box("twinA", {0, -5}, {2, 2}, kGround); // two boxes in one place:
    Box("twinB", {0, -5}, {2, 2}, kGround); // creation order breaks the tie
    // Turned by 45 degrees, the box of side 2 has its corners √2, about 1.414, from its centre.
    Box("diamond", {0, -10}, {2, 2}, kGround)->transform()->SetEulerAngles({0, 0, 45});
    // The scale of 2 applies to both values: radius 0.5 becomes 1 and offset 1 becomes 2. The near
    // edge is then at x = 1, which is 6 from a ray starting at x = -5.
    auto* scaled = Circle("scaled", {0, -15}, 0.5f, kGround); // centre (2, -15), radius 1
    scaled->SetOffset({1, 0});
    scaled->transform()->SetLocalScale({2, 2, 1});

    const int all = Physics2D::AllLayers;
    const float r2 = std::sqrt(2.0f);
    enum Q { Ray, RayAll, Line, LineAll, Circ, CircAll, Point };
    struct Case {
        const char* what;
        Q q;
        Vector2 a, b; // origin and direction / start and end / centre
        float f;      // distance or radius
        int mask;
        std::vector<std::string> expect;
        // Left empty for circle and point rows, whose queries return colliders without a distance.
        std::vector<float> distances; // for ray rows
    };
    // Some numbers worked out: from (7.5, 0) the walls' faces at x = 6 and x = 9 are both 1.5
    // away, so creation order puts wallA first, after the trigger that contains the centre. From
    // (-2, -10) the diamond's corner at x = -1.414 is 0.586 away, so radius 0.6 reaches it and 0.5
    // does not. A ray starting inside wallA at x = 5 hits it at distance 0, then the trigger at 7
    // - 5 = 2 and wallB at 9 - 5 = 4.
    const std::vector<Case> cases = {
        {"ray skips disabled and inactive, stops at first", Ray, {0, 0}, {1, 0}, 20, all, {"wallA"}, {4}},
        {"ray all in distance order, trigger included",
         RayAll,
         {0, 0},
         {1, 0},
         20,
         all,
         {"wallA", "trig", "wallB"},
         {4, 7, 9}},
        {"ray hits a trigger", Ray, {0, 0}, {1, 0}, 20, LayerMask::GetMask("Props"), {"trig"}, {7}},
        {"ray direction need not be unit", Ray, {0, 0}, {7, 0}, 20, all, {"wallA"}, {4}},
        {"ray too short", Ray, {0, 0}, {1, 0}, 3.9f, all, {}, {}},
        {"ray unlimited",
         Ray,
         {-100, 0},
         {1, 0},
         Mathf::Infinity,
         LayerMask::GetMask("Building"),
         {"wallA"},
         {104}},
        {"ray starting inside", Ray, {5, 0}, {1, 0}, 20, all, {"wallA"}, {0}},
        {"ray all starting inside", RayAll, {5, 0}, {1, 0}, 20, all, {"wallA", "trig", "wallB"}, {0, 2, 4}},
        {"ray inside with zero direction", Ray, {5, 0}, {0, 0}, 20, all, {"wallA"}, {0}},
        {"ray with unknown layer mask", Ray, {0, 0}, {1, 0}, 20, LayerMask::GetMask("Nope"), {}, {}},
        {"ray all equal distances by creation",
         RayAll,
         {-5, -5},
         {1, 0},
         20,
         all,
         {"twinA", "twinB"},
         {4, 4}},
        {"ray hits rotated box corner", Ray, {-5, -10}, {1, 0}, 20, all, {"diamond"}, {5 - r2}},
        {"ray hits scaled offset circle", Ray, {-5, -15}, {1, 0}, 20, all, {"scaled"}, {6}},
        {"line short of the wall", Line, {0, 0}, {3.9f, 0}, 0, all, {}, {}},
        {"line all", LineAll, {0, 0}, {9.5f, 0}, 0, all, {"wallA", "trig", "wallB"}, {4, 7, 9}},
        {"zero-length line inside", Line, {5, 0}, {5, 0}, 0, all, {"wallA"}, {0}},
        {"circle all by distance then creation",
         CircAll,
         {7.5f, 0},
         {},
         3,
         all,
         {"trig", "wallA", "wallB"},
         {}},
        {"circle nearest", Circ, {7.5f, 0}, {}, 3, LayerMask::GetMask("Building"), {"wallA"}, {}},
        {"circle by mask", Circ, {0, 2}, {}, 4, LayerMask::GetMask("Enemy"), {"enemy"}, {}},
        {"circle just reaching rotated box", Circ, {-2, -10}, {}, 0.6f, all, {"diamond"}, {}},
        {"circle just missing rotated box", Circ, {-2, -10}, {}, 0.5f, all, {}, {}},
        {"circle all both containing centre", CircAll, {0, -5}, {}, 0.1f, all, {"twinA", "twinB"}, {}},
        {"circle misses disabled and inactive", CircAll, {2.5f, 0}, {}, 0.9f, all, {}, {}},
        {"point first created", Point, {0.5f, -5}, {}, 0, all, {"twinA"}, {}},
        {"point in disabled collider", Point, {2, 0}, {}, 0, all, {}, {}},
        {"point in trigger", Point, {7.5f, 0.2f}, {}, 0, all, {"trig"}, {}},
    };

    for (const Case& c : cases) {
        // Adds the row's description to each failure message below.
        SCOPED_TRACE(c.what);
        std::vector<RaycastHit2D> hits;
        std::vector<Collider2D*> cols;
        switch (c.q) {
        case Ray:
            // A miss converts to false and adds nothing, so single and "all" queries can be
            // compared with the same list of names.
            if (auto h = Physics2D::Raycast(c.a, c.b, c.f, c.mask)) hits.push_back(h);
            break;
        case RayAll:
            hits = Physics2D::RaycastAll(c.a, c.b, c.f, c.mask);
            break;
        case Line:
            if (auto h = Physics2D::Linecast(c.a, c.b, c.mask)) hits.push_back(h);
            break;
        case LineAll:
            hits = Physics2D::LinecastAll(c.a, c.b, c.mask);
            break;
        case Circ:
            if (auto* h = Physics2D::OverlapCircle(c.a, c.f, c.mask)) cols.push_back(h);
            break;
        case CircAll:
            cols = Physics2D::OverlapCircleAll(c.a, c.f, c.mask);
            break;
        case Point:
            if (auto* h = Physics2D::OverlapPoint(c.a, c.mask)) cols.push_back(h);
            break;
        }
        // A row fills either hits or cols, so after this loop names[i] belongs to hits[i] in the
        // ray and line rows.
        for (auto& h : hits)
            cols.push_back(h.collider);
        std::vector<std::string> names;
        for (auto* col : cols)
            names.push_back(col->gameObject()->name());
        EXPECT_EQ(names, c.expect);
        // Bounded by both sizes, because a wrong number of hits has only been reported above and
        // the loop still runs.
        for (std::size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) {
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f) << names[i];
            // Line rows hold an end point in b, ray rows a direction. Normalizing makes distances
            // world units: direction (7, 0) with distance 4 must give the point (4, 0), not (28,
            // 0).
            Vector2 along = c.q == Line || c.q == LineAll ? (c.b - c.a).normalized() : c.b.normalized();
            EXPECT_NEAR(Vector2::Distance(hits[i].point, c.a + along * c.distances[i]), 0.0f, 1e-3f)
                << names[i];
            EXPECT_EQ(hits[i].transform, hits[i].collider->transform());
        }
    }

    // Hit details: the normal faces the ray, the fraction is of the cast length.
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    EXPECT_NEAR(h.normal.x, -1.0f, 1e-5f);
    // The hit is at 4 of a cast length of 20.
    EXPECT_NEAR(h.fraction, 0.2f, 1e-5f);
}

TEST_F(Physics2DTest, QueriesSeeMovesBeforeTheNextStep) {
    auto* wall = Box("wall", {5, 0}, {2, 2}, kBuilding);
    auto* rb = Mover("body", {20, 0}, 0.5f, kEnemy);
    // Lets physics take in the first positions, so that an answer from stale data would show up
    // below.
    FixedStep();
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 30));

    Place(wall, {0, 10}); // a static collider teleported
    Place(rb, {3, 0});    // a body teleported
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0}, 30);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject(), rb->gameObject());
    // The body's centre is at 3 and its radius is 0.5, so the ray meets it at 2.5.
    EXPECT_NEAR(h.distance, 2.5f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), wall);

    // Shape changes count too.
    wall->SetSize({10, 2});
    // With width 10 the wall covers x from -5 to 5. Before the change it ended at x = 1, and this
    // point would have missed.
    EXPECT_EQ(Physics2D::OverlapPoint({4, 10}), wall);
    EXPECT_EQ(wall->bounds().size().x, 10.0f);
    // The wall is still 2 high around y = 10, so its top edge is at 11.
    EXPECT_EQ(wall->ClosestPoint({0, 20}), Vector2(0, 11));
}

TEST_F(Physics2DTest, TriggersEnterStayExitOnMoveDisableDeactivateDestroy) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, kProps, true);
    auto* rb = Mover("mover", {10, 0}, 0.5f, kPlayer);
    Log(zone->gameObject());
    Log(rb->gameObject());
    zone->gameObject()->AddComponent<ThrowsOnEnter>(); // a throwing handler ends only itself
    const int playerMask = LayerMask::GetMask("Player");

    // The mover's edge is at 9.5 and the zone's at 1, so nothing may be reported yet.
    FixedStep();
    EXPECT_TRUE(Take().empty());

    Place(rb, {0.5f, 0}); // moved by transform
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}));
    // The zone's handler threw, yet the list above holds both enters: the error is logged and
    // delivery goes on.
    EXPECT_TRUE(log.ContainsError("enter failed"));
    EXPECT_TRUE(zone->IsTouchingLayers(playerMask));
    EXPECT_TRUE(zone->IsTouchingLayers());
    EXPECT_FALSE(zone->IsTouchingLayers(LayerMask::GetMask("Enemy")));
    // Nothing moved, so an overlap that was already known gives a stay and no second enter.
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerStay:mover", "mover.TriggerStay:zone"}));

    Place(rb, {10, 0});
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerExit:mover", "mover.TriggerExit:zone"}));
    EXPECT_FALSE(zone->IsTouchingLayers(playerMask));

    // Disabling the trigger ends the overlap at once, without a step.
    Place(rb, {0, 0});
    FixedStep();
    // Drops the enter events, which would otherwise mix with the exits checked next.
    Take();
    zone->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerExit:mover", "mover.TriggerExit:zone"}));
    EXPECT_FALSE(zone->IsTouchingLayers());
    // The exit was already delivered when the trigger was disabled, so the step must not repeat
    // it.
    FixedStep();
    EXPECT_TRUE(Take().empty());
    zone->SetEnabled(true);
    // Enabling alone isn't relied on to report anything; the overlap is found again in a step and
    // counts as a new enter.
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}));

    // Deactivating the mover: only the zone hears it (the mover's behaviours are inactive).
    rb->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerExit:mover"}));
    rb->gameObject()->SetActive(true);
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}));

    // Destroying it: the exit comes when the destroy is carried out, at the end of the frame.
    Object::Destroy(rb->gameObject());
    // Destroy only marks the object, so no exit may be heard before the frame ends.
    EXPECT_TRUE(Take().empty());
    // At 1 ms this frame is far shorter than the 20 ms physics step, so the exit can be tied to
    // the destroy and not to a step.
    Step(1, 0.001);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.TriggerExit:mover"}));
    FixedStep();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Physics2DTest, HandlersMayDisableCollidersDuringDelivery) {
    // A gate-like zone that switches off another collider when something enters it.
    struct Switcher : Behaviour {
        Collider2D* target = nullptr;
        void OnTriggerEnter2D(Collider2D*) override { target->SetEnabled(false); }
    };
    auto* zone = Box("zone", {0, 0}, {2, 2}, kProps, true);
    auto* other = Box("other", {0, 0}, {1, 1}, kProps, true);
    auto* rb = Mover("mover", {10, 0}, 0.5f, kPlayer);
    // The target must be set before the step, as the handler uses it without a null check.
    zone->gameObject()->AddComponent<Switcher>()->target = other;
    Log(rb->gameObject());
    Place(rb, {0, 0});
    FixedStep();
    // The zone's pair comes first (created first) and disables "other" before its enter is
    // delivered: the mover never hears of "other" at all, rather than an exit without an enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"mover.TriggerEnter:zone"}));
    // A second step shows that "other" stays out and that the pair with the zone carries on
    // normally.
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"mover.TriggerStay:zone"}));
}

TEST_F(Physics2DTest, MovePositionArrivesAtTheNextStep) {
    auto* dyn = Mover("dyn", {0, 0}, 0.5f, kPlayer);
    auto* kin = Mover("kin", {0, 10}, 0.5f, kEnemy);
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    dyn->MovePosition({1, 0});
    kin->MovePosition({0.5f, 10.5f});
    // MovePosition only stores a target; the body stays put until a step runs.
    EXPECT_EQ(dyn->position(), Vector2(0, 0));
    FixedStep();
    EXPECT_EQ(Vector2(dyn->transform()->position()), Vector2(1, 0));
    EXPECT_EQ(dyn->position(), Vector2(1, 0));
    // The move must leave no speed behind, or the body would drift on in later steps.
    EXPECT_EQ(dyn->velocity(), Vector2(0, 0));
    EXPECT_EQ(Vector2(kin->transform()->position()), Vector2(0.5f, 10.5f));
    // A long step-back teleports, still within one step.
    dyn->MovePosition({4, 0});
    // Going from 1 to 4 in one 0.02 s step would take 150 units per second, and the body must
    // still arrive.
    FixedStep();
    EXPECT_EQ(Vector2(dyn->transform()->position()), Vector2(4, 0));

    // Nothing moves at time scale 0; the fixed step is 0.02 s of scaled time.
    dyn->SetVelocity({1, 0});
    Time::SetTimeScale(0.0f);
    // Ten frames that would each run a step at normal speed must run none.
    Step(10, 0.02);
    EXPECT_EQ(Vector2(dyn->transform()->position()), Vector2(4, 0));
    Time::SetTimeScale(0.5f);
    // 10 frames × 0.02 s × 0.5 is 0.1 s; at 1 unit per second that moves the body from 4 to 4.1.
    Step(10, 0.02); // 0.1 s of game time: five steps
    EXPECT_NEAR(dyn->transform()->position().x, 4.1f, 1e-4f);
    // The time scale is static, and FixedStep expects 1.
    Time::SetTimeScale(1.0f);
}

TEST_F(Physics2DTest, DynamicBodyStopsAtStaticWallAndLayersCanIgnore) {
    auto* wall = Box("wall", {3.5f, 0}, {1, 4}, kBuilding); // face at x = 3
    auto* rb = Mover("ball", {0, 0}, 0.5f, kPlayer);
    auto* ballLog = Log(rb->gameObject());
    Log(wall->gameObject());
    // This is 0.2 units per step, so 30 steps would carry the ball to x = 6 if the wall did not
    // stop it.
    rb->SetVelocity({10, 0});
    for (int i = 0; i < 30; ++i)
        FixedStep();
    float x = rb->transform()->position().x;
    // Contact is at 3 - 0.5 = 2.5; the range leaves room for small solver errors on both sides.
    EXPECT_GT(x, 2.4f);
    EXPECT_LT(x, 2.55f);
    auto ev = Take();
    // Must be an ASSERT, because the next lines index the list.
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[0], "wall.CollisionEnter:ball");
    EXPECT_EQ(ev[1], "ball.CollisionEnter:wall");
    EXPECT_NEAR(ballLog->lastNormal.x, -1.0f, 1e-3f); // from the wall towards the ball
    EXPECT_TRUE(rb->GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::GetMask("Building")));

    rb->SetVelocity({-10, 0});
    FixedStep();
    FixedStep();
    ev = Take();
    // Stay events may come before the exit, so the test searches the list instead of comparing it
    // whole.
    EXPECT_NE(std::find(ev.begin(), ev.end(), "ball.CollisionExit:wall"), ev.end());

    // With the two layers ignoring each other the ball passes through, silently.
    Physics2D::IgnoreLayerCollision(kPlayer, kBuilding);
    // Asked with the layers swapped, since ignoring a pair has to work both ways.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kBuilding, kPlayer));
    Place(rb, {0, 0});
    rb->SetVelocity({10, 0});
    for (int i = 0; i < 30; ++i)
        FixedStep();
    // The wall ends at x = 4, so past 4.5 the whole ball of radius 0.5 has left it.
    EXPECT_GT(rb->transform()->position().x, 4.5f);
    EXPECT_TRUE(Take().empty());
    // Queries ignore the matrix.
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Building")));
}

TEST_F(Physics2DTest, CollidersAttachToTheBodyAboveAndDeserialize) {
    GameObject* root = Object("root", {0, 0}, kEnemy);
    auto* rb = root->AddComponent<Rigidbody2D>();
    GameObject* child = scene().CreateGameObject("child", root->transform());
    child->SetLayer(kEnemy);
    child->transform()->SetLocalPosition({2, 0, 0});
    auto* c = child->AddComponent<CircleCollider2D>();
    // The offset of (0, 1) puts the circle's centre at (2, 1) in the world, as the child stands at
    // (2, 0).
    c->Deserialize(nlohmann::json::parse(R"({"radius": 0.25, "offset": [0, 1], "isTrigger": true})"));
    // The child has no body of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_TRUE(c->isTrigger());
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), c);
    rb->Deserialize(
        nlohmann::json::parse(R"({"bodyType": "Kinematic", "velocity": [1, 0], "freezeRotation": true})"));
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    for (int i = 0; i < 50; ++i)
        FixedStep(); // 1 s at 1 unit/s
    // Only the root's body has a velocity; the child starts at 2 and is carried 1 unit with it.
    EXPECT_NEAR(child->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), c);

    // Without its body the collider stays, static, where it is.
    Object::DestroyImmediate(rb);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), c);

    EXPECT_THROW(c->Deserialize(nlohmann::json::parse(R"({"radius": "big"})")), std::runtime_error);
    // The first body was destroyed above, so the bad value is tried on a new one.
    rb = root->AddComponent<Rigidbody2D>();
    // Written as try and catch because the message matters too: it has to name the field at fault.
    try {
        rb->Deserialize(nlohmann::json::parse(R"({"bodyType": "Floaty"})"));
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Rigidbody2D.bodyType"), std::string::npos);
    }
}

TEST_F(Physics2DTest, GroundPickingRay) {
    // Builds a slab 4 wide, 4 high and 0.2 deep, so its front face lies 0.1 before its centre.
    auto ground = [&](const std::string& name, Vector3 pos, int layer) {
        GameObject* go = scene().CreateGameObject(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        auto* b = go->AddComponent<BoxCollider>();
        b->SetSize({4, 4, 0.2f});
        return b;
    };
    auto* near = ground("near", {0, 0, 0}, kGround);
    ground("far", {0, 0, 1}, kGround);
    ground("other", {0, 0, -1}, kEnemy);
    // A volume around the camera is not hit from inside.
    GameObject* vol = scene().CreateGameObject("volume");
    // It shares the ground layer, so the mask can't be what excludes it. It spans z from -12.5 to
    // -7.5 and the rays start at z = -10, inside it.
    vol->SetLayer(kGround);
    vol->AddComponent<BoxCollider>()->Deserialize(
        nlohmann::json::parse(R"({"center": [0, 0, -10], "size": [50, 50, 5]})"));

    const int groundMask = LayerMask::GetMask("Ground");
    // The direction has length 3, but the distance must still be in world units: from z = -10 to
    // the face at -0.1 is 9.9.
    Ray down({1, 1, -10}, {0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, Mathf::Infinity, groundMask));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 9.9f, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(1, 1, -0.1f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.transform, near->transform());
    // The slab is 9.9 away, beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast(down, hit, 5.0f, groundMask));
    // The slabs reach only 2 from their centre in x and y, so a ray at (3, 3) passes them, though
    // it also starts inside the volume.
    EXPECT_FALSE(Physics::Raycast(Ray({3, 3, -10}, {0, 0, 1}), hit, Mathf::Infinity, groundMask));
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(down, hit, Mathf::Infinity, groundMask));
    EXPECT_EQ(hit.collider->gameObject()->name(), "far");
    // Without a mask the slab on the enemy layer counts as well, and its face at z = -1.1 comes
    // before that of "far" at 0.9.
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "other");
}

TEST_F(Physics2DTest, ContactStateDuringDeliveryAndShapeChanges) {
    // A bullet-like trigger entering an enemy and a wall in the same step: while it hears of the
    // enemy it already counts as touching the wall.
    struct Bullet : Behaviour {
        std::vector<std::string> seen;
        void OnTriggerEnter2D(Collider2D* other) override {
            // Asked inside the callback, so it shows the contact state at the moment of delivery,
            // not after the step.
            bool wall = GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::GetMask("Building"));
            seen.push_back(other->gameObject()->name() + (wall ? "+wall" : ""));
        }
    };
    Circle("enemy", {0, 0}, 0.5f, kEnemy, true);
    auto* wall = Box("wall", {0.5f, 0}, {1, 1}, kBuilding);
    auto* rb = Mover("bullet", {10, 0}, 0.2f, kProps);
    rb->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* b = rb->gameObject()->AddComponent<Bullet>();
    // The bullet now covers x from 0 to 0.4, which overlaps the enemy (-0.5 to 0.5) and the wall
    // (0 to 1) in the same step.
    Place(rb, {0.2f, 0});
    FixedStep();
    // "+wall" on the first entry shows that all contacts of the step are recorded before any
    // callback runs.
    EXPECT_EQ(b->seen, (std::vector<std::string>{"enemy+wall", "wall+wall"}));

    // A wall that pulses in size while touched stays touched: no exit and enter again.
    Log(wall->gameObject());
    for (int i = 0; i < 4; ++i) {
        // The scale grows from 1 to 1.15, so the wall never leaves the bullet. The z scale of 0
        // must not matter to a 2D shape.
        wall->transform()->SetLocalScale({1.0f + 0.05f * i, 1.0f + 0.05f * i, 0.0f});
        // x = 0.8 is inside the wall but beyond both the enemy and the bullet, so only the wall
        // can answer.
        EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), wall); // a query rebuilds it mid-frame
        FixedStep();
    }
    // One stay for each of the four steps and nothing else; a lost and renewed contact would add
    // an exit and an enter.
    EXPECT_EQ(Take(), std::vector<std::string>(4, "wall.TriggerStay:bullet"));
    EXPECT_TRUE(rb->GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::GetMask("Building")));
}

TEST_F(Physics2DTest, TemplatesBuildPhysicsObjects) {
    auto tree = nlohmann::json::parse(R"({
        "name": "Gem", "layer": "Props",
        "components": [
            { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true },
            { "type": "Rigidbody2D", "bodyType": "Kinematic" } ] })");
    AssetError error;
    GameObject* go = Template::Instantiate(tree, "test/Gem.prefab", nullptr, &error);
    ASSERT_TRUE(go) << error.message;
    // Inactive colliders are not found by queries, so the object has to be active before the check
    // below.
    go->SetActive(true);
    EXPECT_EQ(go->layer(), kProps);
    auto* c = go->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(c);
    // The template lists the collider before the body, and the two must still be connected.
    EXPECT_EQ(c->attachedRigidbody(), go->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}, LayerMask::GetMask("Props")), c);
}
