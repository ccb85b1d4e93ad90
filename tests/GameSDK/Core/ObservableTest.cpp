#include "Engine/Core/BoundsInt.h"
#include "Engine/Core/Color32.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/RangeInt.h"
#include "Engine/Core/RectInt.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector2Int.h"
#include "Engine/Core/Vector4.h"
#include "Engine/Scene/Scene.h"
#include "GameSDK/SDK.Core/Observable/BindableProperty.h"
#include "GameSDK/SDK.Core/Observable/ComparerAutoRegister.h"
#include "GameSDK/SDK.Core/Observable/UnRegisterTrigger.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <optional>

using namespace SDK::Core;

namespace {
template <class T> int CountFires(BindableProperty<T>& p, const T& next) {
    int fires = 0;
    auto h = p.Register([&](T) { ++fires; });
    p.SetValue(next);
    h->UnRegister();
    return fires;
}
} // namespace

TEST(BindableProperty, InstalledComparersDecideWhatIsAChange) {
    ComparerAutoRegister::AutoRegister();
    BindableProperty<float> f(1.5f);
    EXPECT_EQ(CountFires(f, 1.5f), 0);
    EXPECT_EQ(CountFires(f, 1.6f), 1);

    // Within 1e-5 counts as equal, and the old value stays: tiny steps never move it.
    BindableProperty<Engine::Vector2> v({1, 1});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CountFires(v, Engine::Vector2(v.Value().x + 4e-6f, 1)), 0);
    EXPECT_EQ(v.Value().x, 1.0f);
    EXPECT_EQ(CountFires(v, Engine::Vector2(1.001f, 1)), 1);

    // q and -q describe one rotation but compare as different.
    BindableProperty<Engine::Quaternion> q(Engine::Quaternion(0, 0, 0.6f, 0.8f));
    EXPECT_EQ(CountFires(q, Engine::Quaternion(0, 0, 0.6f, 0.8f)), 0);
    EXPECT_EQ(CountFires(q, Engine::Quaternion(0, 0, -0.6f, -0.8f)), 1);

    // Absent strings: absent over absent is no change; absent over text fires once with absent.
    BindableProperty<std::optional<std::string>> s;
    EXPECT_EQ(CountFires(s, std::optional<std::string>()), 0);
    s.SetValue("a");
    std::optional<std::string> heard = "unset";
    auto h = s.Register([&](std::optional<std::string> x) { heard = x; });
    s.SetValue(std::nullopt);
    EXPECT_FALSE(heard.has_value());
    h->UnRegister();
}

TEST(BindableProperty, EveryValueTypeOfTheTableHasItsRule) {
    ComparerAutoRegister::AutoRegister();
    // 4D vectors and colours within 1e-5 are the same value; 32-bit colours and the integer
    // types compare every field.
    BindableProperty<Engine::Vector4> v4({1, 2, 3, 4});
    EXPECT_EQ(CountFires(v4, Engine::Vector4(1, 2, 3, 4.000004f)), 0);
    EXPECT_EQ(CountFires(v4, Engine::Vector4(1, 2, 3, 4.01f)), 1);
    BindableProperty<Engine::Color32> c32({10, 20, 30, 255});
    EXPECT_EQ(CountFires(c32, Engine::Color32(10, 20, 30, 255)), 0);
    EXPECT_EQ(CountFires(c32, Engine::Color32(10, 20, 30, 254)), 1);
    BindableProperty<Engine::Vector2Int> v2i({1, 2});
    EXPECT_EQ(CountFires(v2i, Engine::Vector2Int(1, 2)), 0);
    EXPECT_EQ(CountFires(v2i, Engine::Vector2Int(2, 1)), 1);
    BindableProperty<Engine::Vector3Int> v3i({1, 2, 3});
    EXPECT_EQ(CountFires(v3i, Engine::Vector3Int(1, 2, 3)), 0);
    EXPECT_EQ(CountFires(v3i, Engine::Vector3Int(1, 2, 4)), 1);
    BindableProperty<Engine::BoundsInt> bi({{0, 0, 0}, {2, 2, 1}});
    EXPECT_EQ(CountFires(bi, Engine::BoundsInt({0, 0, 0}, {2, 2, 1})), 0);
    EXPECT_EQ(CountFires(bi, Engine::BoundsInt({0, 0, 0}, {2, 2, 2})), 1);
    BindableProperty<Engine::RangeInt> ri({3, 4});
    EXPECT_EQ(CountFires(ri, Engine::RangeInt(3, 4)), 0);
    EXPECT_EQ(CountFires(ri, Engine::RangeInt(3, 5)), 1);
    BindableProperty<Engine::RectInt> rc({0, 0, 5, 5});
    EXPECT_EQ(CountFires(rc, Engine::RectInt(0, 0, 5, 5)), 0);
    EXPECT_EQ(CountFires(rc, Engine::RectInt(0, 1, 5, 5)), 1);
}

namespace {
struct PlainRecord { // a value type with no == of its own
    int count;
    std::string name;
    Engine::Vector2Int cell;
};
} // namespace

TEST(BindableProperty, AValueTypeWithoutItsOwnRuleComparesItsFields) {
    BindableProperty<PlainRecord> p(PlainRecord{1, "a", {2, 3}});
    EXPECT_EQ(CountFires(p, PlainRecord{1, "a", {2, 3}}), 0);
    EXPECT_EQ(CountFires(p, PlainRecord{1, "a", {2, 4}}), 1);
    EXPECT_EQ(CountFires(p, PlainRecord{1, "b", {2, 4}}), 1);
}

TEST(BindableProperty, SettingAValueAllocatesNothingWhileListenersComeAndGo) {
    if (!TestSupport::AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer build";
    BindableProperty<int> p(0);
    // The first value set of a type sets up its comparer, a function-local static whose exit
    // handler may grow the C library's list: once per process, not per value, so not counted.
    p.SetValue(0);
    int a = 0, b = 0;
    UnRegisterHandle self;
    auto ha = p.Register([&](int) { ++a; });
    self = p.Register([&](int) {
        ++b;
        self->UnRegister(); // leaves during the firing
    });
    std::size_t allocations;
    {
        TestSupport::AllocationCounter count;
        p.SetValue(1);
        p.SetValue(2);
        allocations = count.Allocations();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    ha->UnRegister();
}

TEST(BindableProperty, ComparerIsSharedByTypeAndRewardRefiresAfterSilentReset) {
    ComparerAutoRegister::AutoRegister();
    auto& reward = SDK::Runtime::SDKManager::OnQuarnRewarded();
    EXPECT_EQ(reward.Value(), 0);
    std::vector<int> paid;
    auto h = reward.Register([&](int v) { paid.push_back(v); });
    reward.SetValue(100);
    reward.SetValueWithoutEvent(0);
    reward.SetValue(100); // same reward again is a change after the silent reset
    EXPECT_EQ(paid, (std::vector<int>{100, 100}));

    BindableProperty<int> other(5);
    other.WithComparer([](const int&, const int&) { return true; }); // every write "equal"
    reward.SetValue(300);
    EXPECT_EQ(paid.size(), 2u);
    ComparerAutoRegister::AutoRegister();
    reward.SetValueWithoutEvent(0);
    h->UnRegister();

    BindableProperty<int> fresh(7);
    int init = -1;
    fresh.RegisterWithInitValue([&](int v) { init = v; })->UnRegister();
    EXPECT_EQ(init, 7);
}

TEST(EasyEvent, UnregisterDuringTriggerAndThrowingListeners) {
    BindableProperty<int> p(0);
    std::vector<std::string> calls;
    UnRegisterHandle second, self;
    auto first = p.Register([&](int) {
        calls.push_back("first");
        second->UnRegister();                              // removed during the trigger: not called any more
        p.Register([&](int) { calls.push_back("late"); }); // first hears the next trigger
    });
    second = p.Register([&](int) { calls.push_back("second"); });
    self = p.Register([&](int) {
        calls.push_back("self");
        self->UnRegister();
    });
    p.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    first->UnRegister();
    first->UnRegister(); // a second unregister does nothing
    p.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));

    // A throwing listener stops the trigger; the value is already stored.
    BindableProperty<int> t(0);
    bool after = false;
    t.Register([](int) { throw std::runtime_error("boom"); });
    t.Register([&](int) { after = true; });
    EXPECT_THROW(t.SetValue(3), std::runtime_error);
    EXPECT_EQ(t.Value(), 3);
    EXPECT_FALSE(after);

    // The argument-less registration of an event with arguments.
    EasyEvent<int, std::string> e;
    int plain = 0;
    e.Register(std::function<void()>([&] { ++plain; }));
    e.Trigger(1, "x");
    EXPECT_EQ(plain, 1);
}

class UnRegisterTriggers : public TestSupport::EngineFixture {};

TEST_F(UnRegisterTriggers, DisableAndDestroyUnregisterTheirHandles) {
    BindableProperty<int> p(0);
    int a = 0, b = 0, c = 0;
    auto* go = scene().CreateGameObject("panel");
    UnRegisterExtension::UnRegisterWhenDisabled(p.Register([&](int) { ++a; }), go);
    go->SetActive(false);
    go->SetActive(true);
    UnRegisterExtension::UnRegisterWhenDisabled(p.Register([&](int) { ++b; }), go);
    p.SetValue(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    go->SetActive(false);
    p.SetValue(2);
    EXPECT_EQ(b, 1);

    auto* other = scene().CreateGameObject("form");
    auto handle = p.Register([&](int) { ++c; });
    UnRegisterExtension::UnRegisterWhenObjectDestroyed(handle, other);
    UnRegisterExtension::UnRegisterWhenObjectDestroyed(handle, other); // held once
    EXPECT_EQ(other->GetComponent<UnRegisterOnDestroyTrigger>()->Count(), 1u);
    Engine::Object::Destroy(other);
    Step();
    p.SetValue(3);
    EXPECT_EQ(c, 0);
}

TEST_F(UnRegisterTriggers, SceneUnloadUnregistersThroughTheSharedTrigger) {
    BindableProperty<int> p(0);
    int heard = 0;
    UnRegisterExtension::UnRegisterWhenCurrentSceneUnloaded(p.Register([&](int) { ++heard; }));
    auto* trigger = UnRegisterCurrentSceneUnloadedTrigger::Get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->gameObject()->name(), "UnRegisterCurrentSceneUnloadedTrigger");
    p.SetValue(1);
    EXPECT_EQ(heard, 1);
    scene().UnloadNonPersistent();
    p.SetValue(2);
    EXPECT_EQ(heard, 1);
    // The trigger survives the load and serves the next one.
    EXPECT_EQ(UnRegisterCurrentSceneUnloadedTrigger::Get(), trigger);
    UnRegisterExtension::UnRegisterWhenCurrentSceneUnloaded(p.Register([&](int) { ++heard; }));
    scene().UnloadNonPersistent();
    p.SetValue(3);
    EXPECT_EQ(heard, 1);

    // Destroyed, it is made again, and the old one no longer listens.
    Engine::Object::DestroyImmediate(trigger->gameObject());
    auto* again = UnRegisterCurrentSceneUnloadedTrigger::Get();
    ASSERT_NE(again, nullptr);
    UnRegisterExtension::UnRegisterWhenCurrentSceneUnloaded(p.Register([&](int) { ++heard; }));
    scene().UnloadNonPersistent();
    p.SetValue(4);
    EXPECT_EQ(heard, 1);
}
