/*
 * Follows entities through show, attach, hide and reuse by comparing the callbacks they log with
 * the expected order. ShowEntity only queues a request; the next Step creates the object or takes
 * one from the group's pool and runs OnInit and OnShow, and the success or failure event arrives
 * later through the event queue. That is why tests use one Step to see an entity and two to see
 * its event. Probe writes to the fixture's list through a global pointer, which is valid only
 * between SetUp and TearDown.
 */
#include "Engine/Scene/Routine.h"
#include "Framework/FrameworkFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

// Probes are created by the entity manager, so they reach the running test's list through this
// pointer. It is null outside a test, and Note then writes nothing.
std::vector<std::string>* g_log = nullptr;

// Logs its callbacks as "<id> <callback>"; the parent keeps what its attach callback hands it.
class Probe : public EntityLogic {
public:
    // Counts OnInit calls, which tells a reused instance from a new one: it stays at 1 however
    // often the instance is shown.
    int inits = 0;
    EntityLogic* attachedChild = nullptr;
    Engine::Transform* attachedAt = nullptr;
    // The pointer passed as user data to AttachEntity, read back as the base type.
    EntityLogic* attachedData = nullptr;
    bool routineRan = false;
    int routineTicks = 0;
    bool startRoutine = false;

protected:
    void Note(const std::string& what) {
        if (g_log) g_log->push_back(std::to_string(Id()) + " " + what);
    }
    void OnInit(const UserData&) override {
        ++inits;
        Note("init");
    }
    void OnShow(const UserData& userData) override {
        Note("show");
        // Get returns null when the user data is empty or holds another type, so both checks are
        // needed: plain shows start no routine, and UserData(true) does.
        if (auto* flag = userData.Get<bool>(); flag && *flag) StartCoroutine(Tick());
    }
    void OnHide(bool isShutdown, const UserData&) override { Note(isShutdown ? "hide shutdown" : "hide"); }
    // Runs on the parent; OnAttachTo is its counterpart on the child. Detaching has the same pair,
    // OnDetached and OnDetachFrom, so one attach or detach leaves two log entries.
    void OnAttached(EntityLogic* child, Engine::Transform* at, const UserData& userData) override {
        attachedChild = child;
        attachedAt = at;
        attachedData = userData.Get<EntityLogic>();
        Note("attached " + std::to_string(child->Id()));
    }
    void OnDetached(EntityLogic* child, const UserData&) override {
        Note("detached " + std::to_string(child->Id()));
    }
    void OnAttachTo(EntityLogic* parent, Engine::Transform*, const UserData&) override {
        Note("attach to " + std::to_string(parent->Id()));
    }
    void OnDetachFrom(EntityLogic* parent, const UserData&) override {
        Note("detach from " + std::to_string(parent->Id()));
    }
    // Has no end of its own: it counts once a frame until something stops it, so a count that
    // stands still proves that hiding the entity stopped the routine.
    Engine::Routine Tick() {
        for (;;) {
            ++routineTicks;
            co_await Engine::NextFrame();
        }
    }
};

// Adds nothing to Probe. It exists to be a different logic type for the same prefab, which the
// pool must tell apart.
class Other : public Probe {};

// Attaches itself under its parent's "Weapon" in its own OnShow and hands itself over, as the
// parts of a character do.
class Part : public EntityLogic {
protected:
    void OnShow(const UserData& userData) override {
        // The user data is the parent's entity id; without one the part stays unattached. Passing
        // itself on as user data lets the parent's attach callback receive the part as an
        // EntityLogic.
        if (auto* parent = userData.Get<int>())
            FrameworkEntry::Get<EntityComponent>()->AttachEntity(this, *parent, "Weapon", UserData(this));
    }
};

class EntityTest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        g_log = &calls;
        // Builds the prefab's content under the new root. AttachEntity finds this child by the
        // name "Weapon".
        templates["Assets/Enemy.prefab"] = [this](Engine::GameObject* root) {
            scene().CreateGameObject("Weapon", root->transform());
        };
        templates["Assets/Gun.prefab"] = nullptr;
        // A group has to exist before an entity is shown in it; a show into an unknown group ends
        // in the failure event.
        entities().AddEntityGroup("Enemy");
        entities().AddEntityGroup("Weapon");
        Get<EventComponent>()->Subscribe<ShowEntitySuccessEventArgs>(
            [this](void*, ShowEntitySuccessEventArgs& e) { shown.push_back(e.EntityId); });
        Get<EventComponent>()->Subscribe<ShowEntityFailureEventArgs>(
            [this](void*, ShowEntityFailureEventArgs& e) { failures.push_back(e.ErrorMessage); });
        // Lets ShowEntity find the logic type by string, the way the test of request order mixes
        // it with the typed form.
        TypeRegistry<EntityLogic>::Register<Probe>("Test.Probe");
    }
    void TearDown() override {
        // Cleared before the base teardown, so callbacks that run while the framework shuts down
        // are not logged.
        g_log = nullptr;
        FrameworkFixture::TearDown();
    }
    EntityComponent& entities() { return *Get<EntityComponent>(); }
    std::vector<std::string> calls;
    std::vector<int> shown;
    std::vector<std::string> failures;
};

TEST_F(EntityTest, ShowsCompleteOnTheNextUpdateInRequestOrder) {
    entities().ShowEntity<Probe>(-3, "Assets/Enemy.prefab", "Enemy");
    entities().ShowEntity(-1, "Test.Probe", "Assets/Enemy.prefab", "Enemy");
    entities().ShowEntity<Probe>(-2, "Assets/Enemy.prefab", "Enemy");
    // An id is taken from the request on, not from the show, so the second request for -2 is
    // refused while the first is still loading.
    EXPECT_FALSE(entities().ShowEntity<Probe>(-2, "Assets/Enemy.prefab", "Enemy")); // id taken
    EXPECT_TRUE(entities().IsLoadingEntity(-1));
    EXPECT_FALSE(entities().HasEntity(-1));
    Step();
    // Init and show run as a pair for one entity before the next begins. The ids are out of
    // numeric order to prove that the order of the requests counts.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"-3 init", "-3 show", "-1 init", "-1 show", "-2 init", "-2 show"}));
    std::vector<int> order;
    for (auto* e : entities().GetEntityGroup("Enemy")->GetAllEntities())
        order.push_back(e->Id());
    EXPECT_EQ(order, (std::vector<int>{-3, -1, -2}));
    EXPECT_TRUE(shown.empty()); // the success events are queued like any other event
    Step();
    EXPECT_EQ(shown, (std::vector<int>{-3, -1, -2}));
}

TEST_F(EntityTest, AHiddenInstanceIsReusedWithItsLogic) {
    entities().ShowEntity<Probe>(1, "Assets/Enemy.prefab", "Enemy");
    Step();
    // The pointer stays usable after the hide because the instance goes to the pool and is not
    // destroyed.
    auto* first = entities().GetEntity<Probe>(1);
    Engine::GameObject* object = first->gameObject();
    EXPECT_TRUE(entities().HideEntity(1));
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(entities().GetEntityGroup("Enemy")->UnusedInstanceCount(), 1u);
    // Another logic type does not take the pooled instance; the same one does.
    entities().ShowEntity<Other>(2, "Assets/Enemy.prefab", "Enemy");
    // Requested after the Other, so a pool that matched by prefab alone would already have given
    // the instance away.
    entities().ShowEntity<Probe>(3, "Assets/Enemy.prefab", "Enemy");
    Step();
    EXPECT_EQ(entities().GetEntity(3), first);
    EXPECT_EQ(first->gameObject(), object);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(first->inits, 1);
    EXPECT_NE(entities().GetEntity(2), first);
    // Three shows but two objects: one for id 1, one for the Other, and none for id 3, which
    // reuses the first.
    EXPECT_EQ(instantiations, 2);
    EXPECT_FALSE(entities().HideEntity(1)); // already hidden
    EXPECT_TRUE(log.ContainsError("entity 1 is not shown"));
}

TEST_F(EntityTest, AttachedChildrenAreHiddenAndDetachedWithTheirParent) {
    entities().ShowEntity<Probe>(10, "Assets/Enemy.prefab", "Enemy");
    entities().ShowEntity<Probe>(11, "Assets/Gun.prefab", "Weapon");
    Step();
    auto* parent = entities().GetEntity<Probe>(10);
    auto* child = entities().GetEntity<Probe>(11);
    // Drops the init and show entries so that the next comparison sees the attach alone.
    calls.clear();
    ASSERT_TRUE(entities().AttachEntity(child, 10, "Weapon", UserData(child)));
    EXPECT_EQ(calls, (std::vector<std::string>{"11 attach to 10", "10 attached 11"}));
    EXPECT_EQ(parent->attachedChild, child);
    EXPECT_EQ(child->transform()->parent(), parent->transform()->Find("Weapon"));
    EXPECT_EQ(entities().GetParentEntity(11), parent);
    calls.clear();
    entities().HideEntity(10);
    // The link is undone before anything is hidden, and the child is hidden before its parent, so
    // neither OnHide runs with the two still attached.
    EXPECT_EQ(calls, (std::vector<std::string>{"11 detach from 10", "10 detached 11", "11 hide", "10 hide"}));
    EXPECT_FALSE(entities().HasEntity(11));
    // Back under its own group's root. Left under the weapon mount, the pooled child would remain
    // part of the parent's object.
    EXPECT_EQ(child->transform()->parent(), entities().GetEntityGroup("Weapon")->Root());
    EXPECT_FALSE(entities().AttachEntity(10, 10));
}

TEST_F(EntityTest, AChildMayAttachItselfFromItsOwnShow) {
    entities().ShowEntity<Probe>(10, "Assets/Enemy.prefab", "Enemy");
    Step();
    // The parent was shown a frame earlier, so id 10 can already be found when the part's OnShow
    // attaches to it.
    entities().ShowEntity<Part>(11, "Assets/Gun.prefab", "Weapon", 0, UserData(10));
    Step();
    auto* parent = entities().GetEntity<Probe>(10);
    auto* part = entities().GetEntity(11);
    EXPECT_EQ(parent->attachedChild, part);
    EXPECT_EQ(parent->attachedData, part);
    EXPECT_EQ(part->transform()->parent(), parent->transform()->Find("Weapon"));
    entities().HideEntity(10);
    EXPECT_FALSE(entities().HasEntity(11));
}

TEST_F(EntityTest, RoutinesStopWhenTheEntityIsHidden) {
    entities().ShowEntity<Probe>(5, "Assets/Enemy.prefab", "Enemy", 0, UserData(true));
    Step(3);
    auto* e = entities().GetEntity<Probe>(5);
    int ticks = e->routineTicks;
    // The show uses up part of the three frames, so the test asks for at least two ticks and not
    // an exact number.
    EXPECT_GE(ticks, 2);
    entities().HideEntity(5);
    Step(3);
    EXPECT_EQ(e->routineTicks, ticks);
}

TEST_F(EntityTest, FailuresNameTheAssetAndReachTheFailureEvent) {
    // Three separate causes: no such prefab, no such group and no such logic type. They reach the
    // failure event in the order of the requests.
    entities().ShowEntity<Probe>(1, "Assets/Missing.prefab", "Enemy");
    entities().ShowEntity<Probe>(2, "Assets/Enemy.prefab", "NoSuchGroup");
    entities().ShowEntity(3, "RunTime.Unknown", "Assets/Enemy.prefab", "Enemy");
    Step(2);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("Assets/Missing.prefab"), std::string::npos);
    EXPECT_NE(failures[1].find("NoSuchGroup"), std::string::npos);
    EXPECT_NE(failures[2].find("Unknown type 'RunTime.Unknown'"), std::string::npos);
    // The type error names the prefab as well, so the message tells which show asked for the
    // unknown type.
    EXPECT_NE(failures[2].find("Assets/Enemy.prefab"), std::string::npos);
    EXPECT_TRUE(log.ContainsError("Assets/Missing.prefab"));
    EXPECT_EQ(entities().EntityCount(), 0u);
}

TEST_F(EntityTest, HideAllLoadingCancelsPendingShowsAndHideAllLoadedEmptiesTheGroups) {
    entities().ShowEntity<Probe>(1, "Assets/Enemy.prefab", "Enemy");
    Step();
    // Still waiting when the two calls below run, so entity 1 tests the hiding of shown entities
    // and entity 2 the cancelling of pending ones.
    entities().ShowEntity<Probe>(2, "Assets/Enemy.prefab", "Enemy");
    entities().HideAllLoadedEntities();
    entities().HideAllLoadingEntities();
    Step(2);
    EXPECT_EQ(entities().EntityCount(), 0u);
    EXPECT_FALSE(entities().IsLoadingEntity(2));
    // The success event of entity 1 was already queued when it was hidden and is still delivered;
    // the cancelled show of entity 2 sends none.
    EXPECT_EQ(shown, std::vector<int>{1});
    // The cancelled id is free again.
    EXPECT_TRUE(entities().ShowEntity<Probe>(2, "Assets/Enemy.prefab", "Enemy"));
}

TEST_F(EntityTest, RealTemplatesAreInstantiatedByDefault) {
    // Replaces the fixture's template map with the default instantiator, so this failure comes
    // from a real lookup of the prefab path.
    entities().SetInstantiator(DefaultTemplateInstantiator());
    entities().ShowEntity<Probe>(1, "Assets/NoSuchDir/Nothing.prefab", "Enemy");
    Step(2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Assets/NoSuchDir/Nothing.prefab"), std::string::npos);
}

} // namespace
