/*
 * Pins down the conventions of the maths, random, colour and time helpers, mainly at the edges:
 * clamping, wrapping, empty ranges and long frames. Random and Time keep global state, so their
 * tests seed or reset it before relying on values.
 */
#include "Engine/Core/Color.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Vector2.h"
#include <gtest/gtest.h>

using namespace Engine;

TEST(Mathf, ConventionalMeanings) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The short way round: from 350 up through 0 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // Wraps into the range, where fmod would keep the sign and give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
}

TEST(Vector2, NormalisedIsZeroForTinyVectors) {
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2(0, 0));
    EXPECT_NEAR(Vector2(3, 4).normalized().magnitude(), 1.0f, 1e-6f);
}

TEST(Quaternion, EulerZReadsBackInZeroTo360) {
    for (float z : {-90.0f, 0.0f, 45.0f, 270.0f, 359.0f, 720.0f + 30.0f}) {
        float back = Quaternion::Euler(0, 0, z).eulerAngles().z;
        EXPECT_GE(back, 0.0f);
        EXPECT_LT(back, 360.0f);
        // Compared as an angle, since -90 reads back as 270 and 750 as 30.
        EXPECT_NEAR(Mathf::DeltaAngle(back, z), 0.0f, 1e-3f) << z;
    }
    Vector3 up = Quaternion::Euler(0, 0, 90) * Vector3::up();
    EXPECT_NEAR(up.x, -1, 1e-5f); // counter-clockwise about z
}

TEST(Random, RangesAndSeeding) {
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    bool sawTopFloat = false;
    for (int i = 0; i < 20000; ++i) {
        int r = Random::Range(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 6);
        float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // About one draw in a thousand lies above 0.999, so 20,000 draws should give around 20.
        sawTopFloat |= f > 0.999f;
    }
    EXPECT_TRUE(sawTopFloat);
    EXPECT_EQ(Random::Range(5, 5), 5); // empty range gives the lower bound
}

TEST(Color, ParsesHtml) {
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#FF000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    // The last two digits are alpha: hex 80 is 128.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(Color::TryParseHtml("#GG0000", c));
}

TEST(Time, ClampsStallsAndScales) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // The 5 s stall is cut for the frame delta but counts in full for real time: 0.1 + 5.0 = 5.1.
    Time::BeginFrame(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.1f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::Reset();
}
