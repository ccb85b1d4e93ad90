/*
 * Checks the maths of animation curves and eases by direct calls, then runs tweens on live nodes
 * frame by frame. The tween tests start a tween, step a counted number of frames at 60 to the
 * second and compare the node's value with the one due at that time. Frame counts are therefore
 * part of the expected results: changing a Step changes the value to expect. Each tween test ends
 * by checking that no tween is left active.
 */
#include "Engine/UI/AnimationCurve.h"
#include "Engine/UI/CanvasGroup.h"
#include "UITestSupport.h"
#include <cmath>
#include <nlohmann/json.hpp>

using namespace Engine;
using UITest::UIFixture;

TEST(AnimationCurve, HermiteBetweenKeysAndConstantOutside) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, value;
    } cases[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 1, 2), 0.5f, 1.0f},
        {"linear before", AnimationCurve::Linear(0, 0, 1, 2), -3.0f, 0.0f},
        {"linear after", AnimationCurve::Linear(0, 0, 1, 2), 9.0f, 2.0f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Spans of 2: the tangents scale with the span (h10 * dt * out).
        {"tangents over a span of 2", AnimationCurve({{0, 0, 0, 1}, {2, 0, 1, 0}}), 1.0f, 0.0f},
        {"out tangent only", AnimationCurve({{0, 0, 0, 1}, {2, 0, 0, 0}}), 1.0f, 0.25f},
        {"three keys, second span", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}}), 2.0f, 0.5f},
        {"step", AnimationCurve({{0, 1, 0, INFINITY}, {1, 5, 0, 0}}), 0.9f, 1.0f},
        {"empty", AnimationCurve(), 0.3f, 0.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << c.name;

    auto wheel =
        AnimationCurve::FromJson(nlohmann::json::parse(R"([[0, 0, 0, 2], {"time": 1, "value": 1}])"));
    // A key may be an array or an object; the tangents left out of the second key count as zero.
    EXPECT_EQ(wheel.length(), 2);
    EXPECT_NEAR(wheel.Evaluate(0.5f), 0.75f, 1e-5f); // 0.125 * 2 + 0.5
    // In order: not a list, a key without a value, a value that is no number, times that run
    // backwards, a key without a time.
    for (const char* bad :
         {R"({"time": 0})", R"([[0]])", R"([[0, "a"]])", R"([[1, 0], [0, 1]])", R"([{"value": 1}])"})
        EXPECT_THROW(AnimationCurve::FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
}

TEST(Ease, EndsAndKnownPoints) {
    // Covers the eases up to InOutBounce by number, so one placed after it in the enum would not
    // be checked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    EXPECT_NEAR(EaseValue(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 0.5f), 0.765625f, 1e-5f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f); // overshoots
}

namespace {
class TweenTest : public UIFixture {};
} // namespace

TEST_F(TweenTest, UnscaledTweensRunAtGameSpeedZeroAndScaledOnesWait) {
    auto* a = Node("A", {100, 100}, {10, 10});
    auto* b = Node("B", {100, 100}, {10, 10});
    int done = 0;
    Tween::Scale(a->transform(), 2.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled().OnComplete([&] { ++done; });
    Tween::Scale(b->transform(), 2.0f, 0.5f).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    Step(15); // 0.25 s
    // A frame moves the scale by 1/30, more than the tolerance, so exactly 15 frames must have
    // counted.
    EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    Time::SetTimeScale(1);
    Step(40);
    // The waiting tween used up none of its time at speed zero; 40 frames now outlast its 0.5 s.
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayLoopsKillAndDeathWithTheNode) {
    auto* node = Node("N", {100, 100}, {10, 10});
    auto* group = node->gameObject()->AddComponent<CanvasGroup>();
    // Yoyo twice: out and back, resting at the start; starts after its delay from the value then.
    auto fade =
        Tween::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
    Step(15);
    // Still inside the delay, so the fade must start from 0.8 and not from the alpha it was
    // created at.
    group->SetAlpha(0.8f);
    Step(30); // 0.25 s into the first loop... and on
    EXPECT_NEAR(group->alpha(), 0.4f, 0.03f);
    Step(30);
    EXPECT_NEAR(group->alpha(), 0.4f, 0.03f); // on the way back
    Step(30);
    // Delay and two loops end at 0.5 + 2 * 0.5 = 1.5 s; 105 frames are 1.75 s.
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
    EXPECT_FALSE(fade.IsActive());

    // Kill(true) jumps to the end and completes; a plain Kill does neither.
    int completed = 0;
    auto move = Tween::AnchorPos(node, {300, 100}, 1.0f).OnComplete([&] { ++completed; });
    move.Kill(true);
    EXPECT_TRUE(Vector2::Distance(node->anchoredPosition(), {300, 100}) < 1e-4f);
    EXPECT_EQ(completed, 1);
    auto turn = Tween::RotateZ(node->transform(), 90, 1.0f).OnComplete([&] { ++completed; });
    Step();
    turn.Kill();
    // Longer than the whole turn, so a tween that had survived Kill would have reached 90 degrees
    // and completed.
    Step(90);
    EXPECT_EQ(completed, 1);
    EXPECT_LT(node->transform()->localEulerAngles().z, 10.0f);

    // A tween of a destroyed node stops without touching it and without completing.
    auto image = node->gameObject()->AddComponent<Image>();
    auto colour = Tween::ColorTo(image, Color::red(), 1.0f).SetLoops(-1).OnComplete([&] { ++completed; });
    Step(5);
    // One loop lasts 60 frames and ten are stepped, so only the node's death can end this tween.
    EXPECT_TRUE(colour.IsActive());
    Object::Destroy(node->gameObject());
    Step(5);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}
