/*
 * Awaits entity shows and asset loads from coroutines and checks when the waits end and with what.
 * ShowEntityAsync and LoadAssetAsync hand back an awaitable at once; a routine running on the host
 * object waits for it, and the next Step finishes the request and resumes the routine. The
 * routines write through pointers into locals of the test body, so those must live until the
 * routines are done. An awaitable can also be read without a routine, through IsFaulted, Succeeded
 * and Result.
 */
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Behaviour.h"
#include "Framework/FrameworkFixture.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

// Records its callbacks in order. The list is never cleared, so it spans all uses of a pooled
// instance.
class Shown : public EntityLogic {
public:
    bool hideAtOnce = false;
    std::vector<std::string> calls;

protected:
    void OnShow(const UserData&) override {
        calls.push_back("show");
        // The hide is requested from inside the show callback, so the manager has to cope with an
        // entity that goes away before its show has finished.
        if (hideAtOnce) GameEntity()->HideEntity(this);
    }
    void OnHide(bool, const UserData&) override { calls.push_back("hide"); }
    void OnRecycle() override { calls.push_back("recycle"); }
    static EntityComponent* GameEntity() { return FrameworkEntry::Get<EntityComponent>(); }
};

class Host : public Engine::Behaviour {};

class AwaitableTest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A null entry still counts as an existing prefab, just one with nothing to add to its
        // root; a path that has no entry fails as not found.
        templates["Assets/Camera.prefab"] = nullptr;
        entities().AddEntityGroup("Camera");
        host = scene().CreateGameObject("Host")->AddComponent<Host>();
    }
    EntityComponent& entities() { return *Get<EntityComponent>(); }
    ResourceComponent& resources() { return *Get<ResourceComponent>(); }
    Host* host = nullptr;
};

// Waits for one show and writes down what it got and in which frame.
Engine::Routine AwaitShow(Awaitable<Engine::WeakRef<EntityLogic>> task, std::vector<std::string>* out) {
    auto shown = co_await task;
    out->push_back(std::to_string(Engine::Time::frameCount()) + " " +
                   (shown.Succeeded() ? "entity " + std::to_string(shown.Result()->Id()) : shown.Error()));
}

TEST_F(AwaitableTest, AShowIsAwaitedUntilItsEntityIsShownOrTheShowFails) {
    std::vector<std::string> got;
    host->StartCoroutine(
        AwaitShow(entities().ShowEntityAsync<Shown>(-7, "Assets/Camera.prefab", "Camera", 120), &got));
    host->StartCoroutine(
        AwaitShow(entities().ShowEntityAsync<Shown>(-8, "Assets/Missing.prefab", "Camera"), &got));
    // Kept in a variable because the test looks at the awaitable itself as well as at the routine
    // waiting on it.
    auto cancelled = entities().ShowEntityAsync<Shown>(-9, "Assets/Camera.prefab", "Camera");
    host->StartCoroutine(AwaitShow(cancelled, &got));
    // The awaitable faults inside this call, before any Step, while the routine waiting on it
    // resumes in the next frame with the error "cancelled".
    EXPECT_TRUE(entities().HideEntity(-9)); // still loading: the show is cancelled
    EXPECT_TRUE(cancelled.IsFaulted());
    // No routine waits on this one, which is why three results are expected from four shows.
    auto refused = entities().ShowEntityAsync<Shown>(-7, "Assets/Camera.prefab", "Camera");
    EXPECT_TRUE(refused.IsFaulted()); // the id is being shown
    Step();
    // All three routines resume in the frame in which the manager finished the requests.
    std::string now = std::to_string(Engine::Time::frameCount()) + " ";
    ASSERT_EQ(got.size(), 3u);
    // Sorting frees the checks from the order of resumption. The frame prefix is the same for the
    // three, so "Assets", "cancelled" and "entity" sort by their first letters.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got[0], now + "Assets/Missing.prefab: file not found");
    EXPECT_EQ(got[1], now + "cancelled");
    EXPECT_EQ(got[2], now + "entity -7");
}

TEST_F(AwaitableTest, AnEntityHiddenByItsOwnShowFaultsItsAwaitableAndIsRecycled) {
    auto first = entities().ShowEntityAsync<Shown>(1, "Assets/Camera.prefab", "Camera");
    Step();
    auto* logic = static_cast<Shown*>(first.Result().Get());
    ASSERT_NE(logic, nullptr);
    // The flag is set on the first instance because the show of id 2 takes that same object from
    // the pool; a new instance would start with the flag off.
    logic->hideAtOnce = true;
    entities().HideEntity(1);
    auto again = entities().ShowEntityAsync<Shown>(2, "Assets/Camera.prefab", "Camera");
    Step();
    EXPECT_TRUE(again.IsFaulted());
    EXPECT_FALSE(entities().HasEntity(2));
    // One list holds both rounds: the first ended by the test's HideEntity, the second by the
    // entity's own show.
    EXPECT_EQ(logic->calls, (std::vector<std::string>{"show", "hide", "recycle", "show", "hide", "recycle"}));
    EXPECT_EQ(entities().GetEntityGroup("Camera")->UnusedInstanceCount(), 1u);
}

Engine::Routine AwaitText(Awaitable<std::shared_ptr<std::string>> task, std::string* out) {
    auto loaded = co_await task;
    *out = loaded.Succeeded() ? *loaded.Result() : "fault: " + loaded.Error();
}

TEST_F(AwaitableTest, AssetLoadsAreAwaitedAndSpritesNeedNoLoaderOfTheirOwn) {
    texts["Assets/a.txt"] = "hello";
    texts["Assets/dot.svg"] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"></svg>)";
    std::string a, missing;
    host->StartCoroutine(AwaitText(resources().LoadAssetAsync<std::string>("Assets/a.txt"), &a));
    host->StartCoroutine(AwaitText(resources().LoadAssetAsync<std::string>("Assets/none.txt"), &missing));
    // Read directly after the Step, without a routine. The 8 by 4 SVG must give a sprite 8 pixels
    // wide.
    auto sprite = resources().LoadAssetAsync<Engine::Sprite>("Assets/dot.svg");
    Step();
    EXPECT_EQ(a, "hello");
    EXPECT_NE(missing.find("fault: Assets/none.txt"), std::string::npos);
    ASSERT_TRUE(sprite.Succeeded()) << sprite.Error();
    EXPECT_EQ(sprite.Result()->pixelSize().x, 8.0f);
}

} // namespace
