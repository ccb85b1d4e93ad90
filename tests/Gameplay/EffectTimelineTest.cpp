// Effects as they play on the game clock: how long each lives, what it looks like part way, that
// it stands still at game speed 0, and what becomes of the callback.
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "FieldFixture.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/CircleEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SmokeEffect.h"

using namespace RunTime;

namespace {

// Each show request takes effect on the next Step, so the tests step once before they look for the
// effect. They let one effect finish before showing another, which keeps Latest() unambiguous.
class EffectTimeline : public TestSupport::FieldFixture {
protected:
    Framework::EntityGroup* Effects() { return GameEntry::Entity()->GetEntityGroup("Effects"); }
    // Takes the last entry of the group's list, or null when nothing is shown, so callers assert
    // on the result before using it.
    Framework::EntityLogic* Latest() {
        auto all = Effects()->GetAllEntities();
        return all.empty() ? nullptr : all.back();
    }
    // Frames from the show until the effect has hidden itself.
    int Lifetime(RunTime::Effects effect, std::function<void()> callback = nullptr) {
        EntityExtension::ShowEffect(*GameEntry::Entity(), effect, {5, 5, 0}, std::move(callback));
        // This frame is left out of the count, which therefore starts with the effect already on
        // screen. If nothing was shown, the loop below is skipped and the result is 0.
        Step(); // shown
        int frames = 0;
        // The cap of 600 frames, 10 s at 60 a second, turns an effect that stays for ever into a
        // failed expectation instead of a hang.
        while (Effects()->EntityCount() > 0 && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(EffectTimeline, EachEffectLivesItsTimeAndGivesItsRecordBack) {
    // Times from the Effect table; the bubble adds its 0.12 s pop in and out.
    struct Case {
        RunTime::Effects effect;
        // Seconds on the game clock. The Phiz entry is 0.8 + 2 * 0.12 = 1.04 s, about 62 frames.
        float seconds;
    } cases[] = {{Effects::Injuried, 0.35f},  {Effects::KillEnemy, 0.5f},    {Effects::EnterGame, 0.8f},
                 {Effects::UnlockBox, 0.6f},  {Effects::Key, 0.4f},          {Effects::Gem, 0.3f},
                 {Effects::LifeBall, 0.3f},   {Effects::MuzzleSmoke, 0.45f}, {Effects::Smoke, 0.6f},
                 {Effects::SmokeCloud, 0.8f}, {Effects::EatKey, 0.4f},       {Effects::Phiz, 0.8f + 0.24f}};
    // Taken before the loop and compared after it, so records that were already in use do not
    // disturb the check.
    std::size_t circles = Framework::ReferencePool::UsingCount<CircleEffectData>();
    for (const auto& c : cases) {
        int frames = Lifetime(c.effect);
        // Three frames of slack cover rounding to whole frames: 0.45 s is 27 frames, and 24 to 30
        // pass.
        EXPECT_NEAR(frames, c.seconds * 60, 3) << static_cast<int>(c.effect);
    }
    EXPECT_EQ(Framework::ReferencePool::UsingCount<CircleEffectData>(), circles);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(EffectTimeline, ACircleGrowsThenClosesAndASmokePuffDriftsWhileFading) {
    // Kill: 0.5 s, 0.2 s of it closing, scale 0.5 to 2.2.
    EntityExtension::ShowEffect(*GameEntry::Entity(), Effects::KillEnemy, {5, 5, 0});
    Step();
    auto* circle = dynamic_cast<CircleEffect*>(Latest());
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 0.5f);
    // Growing takes 0.5 - 0.2 = 0.3 s, so this is half way: 0.5 + (2.2 - 0.5) / 2 = 1.35. The
    // radius must still be full, because closing has not begun.
    StepSeconds(0.15);
    EXPECT_NEAR(circle->transform()->localScale().x, 1.35f, 0.1f);
    EXPECT_FLOAT_EQ(circle->Radius(), 1.0f);
    // Now 0.4 s in: the scale has reached its end value and the closing is half done, which is why
    // the radius is bounded on both sides.
    StepSeconds(0.25);
    EXPECT_NEAR(circle->transform()->localScale().x, 2.2f, 0.1f);
    EXPECT_LT(circle->Radius(), 0.5f);
    EXPECT_GT(circle->Radius(), 0.3f);
    // Brings the total to 0.6 s, past the circle's 0.5 s, so that Latest() finds the smoke next.
    // The circle pointer must not be used after this.
    StepSeconds(0.2);

    // Smoke: 0.6 s, grows for 0.2 s, then fades for 0.4 s drifting 2 units a second.
    EntityExtension::ShowEffect(*GameEntry::Entity(), Effects::Smoke, {5, 5, 0});
    Step();
    auto* smoke = dynamic_cast<SmokeEffect*>(Latest());
    ASSERT_NE(smoke, nullptr);
    StepSeconds(0.1);
    EXPECT_FALSE(smoke->IsDrifting());
    // Compared exactly, since the puff must not move at all while it grows.
    EXPECT_EQ(smoke->transform()->position().x, 5);
    // 0.55 s in total, so 0.35 s of drifting: x is 5 + 0.7 = 5.7. An even fade from full over 0.4
    // s would leave an alpha of 0.125, well under the limit below.
    StepSeconds(0.45);
    EXPECT_TRUE(smoke->IsDrifting());
    EXPECT_NEAR(smoke->transform()->position().x, 5 + 2 * 0.35f, 0.1f);
    EXPECT_LT(smoke->GetComponent<Engine::SpriteRenderer>()->color().a, 0.3f);
}

TEST_F(EffectTimeline, EffectsStandStillAtGameSpeedZero) {
    EntityExtension::ShowEffect(*GameEntry::Entity(), Effects::KillEnemy, {5, 5, 0});
    // Stops the clock while the circle is still growing; at its full size an unchanged scale would
    // prove nothing.
    Step(6);
    auto* circle = Latest();
    ASSERT_NE(circle, nullptr);
    Engine::Time::SetTimeScale(0);
    Step(); // the value a frame sets is the time reached at the end of the frame before
    float scale = circle->transform()->localScale().x;
    // 120 frames are 2 s, four times the circle's life at normal speed.
    Step(120);
    EXPECT_EQ(Effects()->EntityCount(), 1u);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, scale);
    // With the clock running again, 0.6 s is enough for the whole 0.5 s life, however much of it
    // had passed before the stop.
    Engine::Time::SetTimeScale(1);
    StepSeconds(0.6);
    EXPECT_EQ(Effects()->EntityCount(), 0u);
}

TEST_F(EffectTimeline, TheCallbackRunsOnceAfterTheBubbleOrAtOnceWhenEffectsAreOff) {
    int calls = 0;
    int frames = Lifetime(Effects::Phiz, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Pop in and hold alone take 0.92 s, about 55 frames, so a longer life shows that the shrink
    // was played too.
    EXPECT_GT(frames, 55) << "after the hold and the shrink";
    // Other effects ignore it.
    Lifetime(Effects::KillEnemy, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    // Switched off: nothing is shown, but whoever waits still hears it.
    GameData::persistentData().SetEffect(false);
    EntityExtension::ShowEffect(*GameEntry::Entity(), Effects::Phiz, {5, 5, 0}, [&] { ++calls; });
    // Checked before any Step: with effects off the callback runs inside ShowEffect itself.
    EXPECT_EQ(calls, 2);
    Step();
    EXPECT_EQ(Effects()->EntityCount(), 0u);
    // The same switch with no callback given: the empty function must be tolerated.
    EntityExtension::ShowEffect(*GameEntry::Entity(), Effects::Smoke, {5, 5, 0});
    Step();
    EXPECT_EQ(Effects()->EntityCount(), 0u);
}

TEST_F(EffectTimeline, AnEffectIdWithoutARowShowsNothingButRunsTheCallback) {
    int calls = 0;
    // 99 is cast straight to the enum to get an id that the table has no row for. A caller waiting
    // on the callback must not be left hanging by that.
    EntityExtension::ShowEffect(*GameEntry::Entity(), static_cast<RunTime::Effects>(99), {0, 0, 0},
                                [&] { ++calls; });
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Effects()->EntityCount(), 0u);
}

TEST_F(EffectTimeline, APointerLivesItsTimeAfterPoppingInAndAHintWaitsForItsTap) {
    auto* guard = app->scene().CreateGameObject("Guard");
    // The guard lies on the x axis, well beyond the pointer's circle, so the expected place is
    // simply the radius, 5.6, along x.
    guard->transform()->SetPosition({40, 0, 0});
    auto* player = app->scene().CreateGameObject("Player");
    EntityExtension::ShowPrompt(*GameEntry::Entity(), guard->transform(), player->transform());
    Step();
    auto* pointer = Latest();
    ASSERT_NE(pointer, nullptr);
    Step();
    EXPECT_NEAR(pointer->transform()->position().x, 5.6f, 1e-4) << "on the circle round the player";
    EXPECT_NEAR(pointer->transform()->localEulerAngles().z, 90, 1e-3);
    // Starts at 1 because one frame after the show has already been stepped above. The life of 2.2
    // s is 132 frames, give or take 3.
    int frames = 1;
    while (Effects()->EntityCount() > 0 && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 2.2 * 60, 3);

    int taps = 0;
    int id = EntityExtension::ShowEntity(*GameEntry::Entity(), "RunTime.HintEffect",
                                         "Assets/GameMain/Entities/CircleEffects/HintEffect.prefab",
                                         "Effects", HintEffectData::Create({8, 8, 0}, [&] { ++taps; }));
    Step();
    auto* hint = GameEntry::Entity()->GetEntity<HintEffect>(id);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform()->localPosition(), Engine::Vector3(8, 8, 0));
    // Hide() switches off the drawing but keeps the entity, so the hint can still take its tap.
    hint->Hide();
    Step();
    EXPECT_TRUE(GameEntry::Entity()->HasEntity(id)) << "hidden from view, still shown";
    EXPECT_FALSE(
        hint->transform()->GetChild(1)->gameObject()->GetComponent<Engine::SpriteRenderer>()->enabled());
    // Stands in for the tap: it runs the callback once and takes the entity away.
    hint->ToNextState();
    Step();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(id));
    // Zero can be expected outright here, as this hint's record is the one the test created and it
    // must be back in the pool.
    EXPECT_EQ(Framework::ReferencePool::UsingCount<HintEffectData>(), 0u);
}

} // namespace
