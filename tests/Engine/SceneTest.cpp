/*
 * Checks the scene's component life cycle, deferred destruction, handling of exceptions, transform
 * maths and which objects outlive an unload. Recorder components append "object.callback" strings
 * to the fixture's list through a file-wide pointer, so one flat list shows the order both within
 * an object and between objects. That pointer is set after the base fixture is up and cleared
 * before it goes down. Tests build objects, clear the list of set-up calls where needed, act, run
 * frames with Step and compare.
 */
#include "Engine/Scene/WeakRef.h"
#include "support/EngineFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Recorders are added without arguments, so they reach the running test's list through this
// pointer; while it is null, their callbacks are dropped.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Behaviour {
    void Rec(const char* what) {
        if (g_calls) g_calls->push_back(gameObject()->name() + "." + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

struct Thrower : Behaviour {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class SceneTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        // Cleared first, so that any callbacks fired while the base fixture shuts down are not
        // recorded, and none can write to the list once it is gone.
        g_calls = nullptr;
        EngineFixture::TearDown();
    }
    Recorder* Make(const std::string& id, Transform* parent = nullptr) {
        auto* go = scene().CreateGameObject(id, parent);
        return go->AddComponent<Recorder>();
    }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(SceneTest, LifeCycleOrder) {
    Make("a");
    Make("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    Step();
    // Each phase runs over both objects before the next begins, so a.Update comes after b.Start;
    // within a phase the order is that of creation.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(SceneTest, DeactivationPropagatesAndDestroyIsDeferred) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    calls.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child's own switch stays on; it is inactive through its parent alone.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    parent->gameObject()->SetActive(true);

    WeakRef<Recorder> weakChild(child);
    calls.clear();
    // Destroy gets the parent alone; the child's OnDestroy and the count of zero below show that
    // the subtree goes with it.
    Object::Destroy(parent->gameObject());
    EXPECT_TRUE(weakChild); // still there until the frame ends
    Step();
    EXPECT_FALSE(weakChild);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c.OnDestroy"), calls.end());
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, ThrowInUpdateIsLoggedAndTheGameGoesOn) {
    auto* t = scene().CreateGameObject("bad")->AddComponent<Thrower>();
    Make("good");
    // Two frames, because one would not show whether a component that threw is called again in the
    // next.
    Step(2);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.Update"), 2);
    EXPECT_TRUE(log.ContainsError("Exception in bad.Update: boom"));
}

TEST_F(SceneTest, TransformHierarchyAndFind) {
    auto* root = scene().CreateGameObject("Root");
    auto* body = scene().CreateGameObject("Body", root->transform());
    auto* weapon = scene().CreateGameObject("Weapon", body->transform());
    root->transform()->SetPosition({10, 0, 0});
    root->transform()->SetEulerAngles({0, 0, 90});
    // The root's quarter turn about z carries the local (1, 0, 0) to (0, 1, 0), and its position
    // adds 10 on x, so the body is at world (10, 1, 0).
    body->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(root->transform()->Find("Body/Weapon"), weapon->transform());
    EXPECT_EQ(root->transform()->Find("Body/Nope"), nullptr);
    Vector3 p = body->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
    // Re-parenting keeps the world position.
    weapon->transform()->SetParent(nullptr, true);
    // The weapon sits at the body's origin, so its world y was 1 through the chain; had the local
    // position been kept instead, it would now be 0.
    EXPECT_NEAR(weapon->transform()->position().y, 1, 1e-5f);
    EXPECT_EQ(weapon->transform()->parent(), nullptr);
}

// World values and activity are kept between reads; every change anywhere up the chain (a move,
// a turn, a scale, a new parent, a switch) must show in the next read, exactly as composed anew.
TEST_F(SceneTest, WorldValuesAndActivityFollowEveryChangeUpTheChain) {
    auto* root = scene().CreateGameObject("Root");
    auto* other = scene().CreateGameObject("Other");
    auto* mid = scene().CreateGameObject("Mid", root->transform());
    auto* leaf = scene().CreateGameObject("Leaf", mid->transform());
    leaf->transform()->SetLocalPosition({1, 2, 0});
    mid->transform()->SetLocalPosition({0, 3, 0});
    other->transform()->SetPosition({-4, 0, 0});
    Transform* t = leaf->transform();
    auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        // Composed from the root down, in the order the transforms compose them.
        std::vector<const Transform*> chain;
        for (const Transform* a = t; a; a = a->parent())
            chain.insert(chain.begin(), a);
        Quaternion r = Quaternion::identity();
        Vector3 s = Vector3::one();
        bool active = true;
        for (const Transform* a : chain) {
            // Parent on the left, child on the right: quaternion products do not commute, and the
            // comparison below is exact, so even the grouping of the products matters.
            r = r * a->localRotation();
            s = Vector3::Scale(s, a->localScale());
            active = active && a->gameObject()->activeSelf();
        }
        const Vector3 p = t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
        // No tolerance: a kept value that differs in the last bit from a fresh composition fails.
        auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        // The first read may have to recompute; the second should get the kept value, and both
        // must match.
        for (int read = 0; read < 2; ++read) {
            EXPECT_TRUE(same(t->position(), p));
            const Quaternion q = t->rotation();
            EXPECT_TRUE(q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w);
            EXPECT_TRUE(same(t->eulerAngles(), r.eulerAngles()));
            EXPECT_TRUE(same(t->lossyScale(), s));
            EXPECT_EQ(leaf->activeInHierarchy(), active);
        }
    };
    // The changes add up, each starting from the state the last one left. The old root, for
    // example, is switched on while the leaf hangs under the other root, so the leaf must not
    // react.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the root moves",
         [&] {
             root->transform()->SetPosition({10, 0, 0});
         }},
        {"the middle turns",
         [&] {
             mid->transform()->SetLocalEulerAngles({0, 0, 90});
         }},
        {"the root scales",
         [&] {
             root->transform()->SetLocalScale({2, 0.5f, 1});
         }},
        {"the root switches off", [&] { root->SetActive(false); }},
        {"the middle moves to another root", [&] { mid->transform()->SetParent(other->transform(), false); }},
        {"the old root switches on", [&] { root->SetActive(true); }},
        {"the new root turns",
         [&] {
             other->transform()->Rotate({0, 0, 30});
         }},
        {"the leaf itself moves",
         [&] {
             t->Translate({0.5f, 0, 0});
         }},
        {"the middle switches off", [&] { mid->SetActive(false); }},
        {"the leaf leaves its parent", [&] { t->SetParent(nullptr, true); }},
        {"the leaf joins the first root", [&] { t->SetParent(root->transform(), true); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        check(name);
    }
}

TEST_F(SceneTest, PersistentObjectsSurviveALoad) {
    auto* keep = scene().CreateGameObject("Keep");
    scene().DontDestroyOnLoad(keep);
    scene().CreateGameObject("Drop");
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference and reads the id that is
    // assigned further down, before the unload.
    int second = 0;
    scene().AddSceneUnloadedListener([&] {
        // Told after the objects are gone; may change the listeners while told.
        heard.push_back(scene().Find("Drop") ? "drop still there" : "first");
        scene().RemoveSceneUnloadedListener(second);
        scene().AddSceneUnloadedListener([&] { heard.push_back("late"); });
    });
    second = scene().AddSceneUnloadedListener([&] { heard.push_back("second"); });
    scene().UnloadNonPersistent();
    EXPECT_EQ(scene().Find("Keep"), keep);
    EXPECT_EQ(scene().Find("Drop"), nullptr);
    // The removed listener is skipped although it was registered when the round began, and the one
    // added during the round is not called in it.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}
