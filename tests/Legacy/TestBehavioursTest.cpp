// The developer test behaviours: the Catmull-Rom curve and spline, and the tools that act on
// their scene objects.
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "GameMain/LevelChoose/LevelChooseTest.h"
#include "Test/CatmullRomCurve.h"
#include "Test/CatmullRomSpline.h"
#include "Test/GCTest.h"
#include "Test/MoveTest.h"
#include "Test/RotationTest.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Engine::Vector2;

// Repeated points can make a knot interval 0, and dividing by it would give NaN or infinity. This
// tells such a result apart from a point that is merely off.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

TEST(CatmullRomCurveTest, EndpointsAlphasAndRepeatedPoints) {
    struct Case {
        const char* name;
        Vector2 p0, p1, p2, p3;
        float alpha;
        Vector2 mid; // the point at t = 0.5
    };
    // The uniform middle is x = (0 + 9 + 27 - 4) / 16 = 2 and y = (0 + 18 + 18 - 0) / 16 = 2.25.
    // For the repeated first point, the x blends at the middle are 1, 2 and 2, then 1.5 and 2, and
    // their mean is 1.75, where halfway would be 2.
    const Case cases[] = {
        // Uniform: (-p0 + 9 p1 + 9 p2 - p3) / 16.
        {"uniform", {0, 0}, {1, 2}, {3, 2}, {4, 0}, 0.0f, {2.0f, 2.25f}},
        // Evenly spaced on a line, every parametrisation stays on it at the middle.
        {"centripetal on a line", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 0.5f, {1.5f, 0}},
        {"chordal on a line", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 1.0f, {1.5f, 0}},
        // Without a point before it the curve leaves p1 slowly: its middle lies short of halfway.
        {"repeated first point", {1, 1}, {1, 1}, {3, 1}, {5, 1}, 0.5f, {1.75f, 1}},
        {"repeated middle points", {0, 0}, {2, 2}, {2, 2}, {4, 0}, 0.5f, {2, 2}},
        {"all one point", {7, 7}, {7, 7}, {7, 7}, {7, 7}, 1.0f, {7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::Test::CatmullRomCurve curve(c.p0, c.p1, c.p2, c.p3, c.alpha);
        // The curve runs from p1 at t = 0 to p2 at t = 1. The outer points p0 and p3 shape it but
        // do not lie at its ends.
        Vector2 start = curve.GetPoint(0), end = curve.GetPoint(1), mid = curve.GetPoint(0.5f);
        ASSERT_TRUE(Finite(start) && Finite(end) && Finite(mid));
        EXPECT_NEAR(start.x, c.p1.x, 1e-4f);
        EXPECT_NEAR(start.y, c.p1.y, 1e-4f);
        EXPECT_NEAR(end.x, c.p2.x, 1e-3f);
        EXPECT_NEAR(end.y, c.p2.y, 1e-3f);
        EXPECT_NEAR(mid.x, c.mid.x, 1e-3f);
        EXPECT_NEAR(mid.y, c.mid.y, 1e-3f);
    }
    // The knot interval is the distance to the power alpha.
    EXPECT_FLOAT_EQ(::Test::CatmullRomCurve::GetKnotInterval({0, 0}, {3, 4}, 0.0f), 1.0f);
    // From (0, 0) to (3, 4) the distance is 5, so alpha 0, 0.5 and 1 give 1, the root of 5, and 5.
    EXPECT_FLOAT_EQ(::Test::CatmullRomCurve::GetKnotInterval({0, 0}, {3, 4}, 0.5f), std::sqrt(5.0f));
    EXPECT_FLOAT_EQ(::Test::CatmullRomCurve::GetKnotInterval({0, 0}, {3, 4}, 1.0f), 5.0f);
}

class ToolsTest : public TestSupport::EngineFixture {};

TEST_F(ToolsTest, SplineTakesItsChildrenAsControlPoints) {
    auto* go = scene().CreateGameObject("spline");
    auto* spline = go->AddComponent<::Test::CatmullRomSpline>();
    // Without children the count is 0, not a negative number from subtracting the outer points.
    EXPECT_EQ(spline->SegmentCount(), 0);
    for (float x : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f})
        scene().CreateGameObject("p", go->transform())->transform()->SetPosition({x, x * x, 0});
    EXPECT_EQ(spline->PointCount(), 5);
    // A segment needs four points in a row, so five points give 5 - 3 = 2.
    EXPECT_EQ(spline->SegmentCount(), 2);
    ::Test::CatmullRomCurve second = spline->GetCurve(1);
    // Segment 1 takes the children 1 to 4, from (1, 1) to (4, 16): each segment starts one child
    // later than the one before.
    EXPECT_EQ(second.p0, Vector2(1, 1));
    EXPECT_EQ(second.p3, Vector2(4, 16));
    auto points = spline->GetDrawPoints();
    ASSERT_EQ(points.size(), 20u); // radio points per segment
    // The drawn line starts at the second child and ends at the last but one. The outer children
    // (0, 0) and (4, 16) only steer it.
    EXPECT_EQ(points.front(), Vector2(1, 1));
    EXPECT_EQ(points.back(), Vector2(3, 9));
}

TEST_F(ToolsTest, RotationAndMovesRunTheirCourse) {
    auto* turner = scene().CreateGameObject("turner");
    auto* rotation = turner->AddComponent<RotationTest>();
    rotation->currentTran = turner->transform();
    rotation->targetAngle = 90;
    rotation->timer = 0.5f;
    rotation->IsStart = true;
    Step(15);
    float halfway = turner->transform()->localEulerAngles().z;
    // Half of the turn would be 45 degrees. The wide window only asks that the turn is under way,
    // neither still at the start nor already done.
    EXPECT_GT(halfway, 20.0f);
    EXPECT_LT(halfway, 70.0f);
    Step(30);
    EXPECT_NEAR(turner->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    // The behaviour clears its own flag when it arrives, so later frames leave the angle alone.
    EXPECT_FALSE(rotation->IsStart);

    auto* mover = scene().CreateGameObject("mover");
    auto* move = mover->AddComponent<::Test::MoveTest>();
    move->moveType = ::Test::MoveType::Lerp;
    move->moveTime = 1;
    move->isMove = true;
    // More frames than the move needs, so this also checks that it stops at 100 and does not run
    // past.
    Step(90);
    EXPECT_NEAR(mover->transform()->position().x, 100.0f, 1e-3f);
    move->moveType = ::Test::MoveType::MoveTowards;
    move->isMove = true;
    // The second move starts at 100, where the first one ended. After three frames the object is
    // at 110, not 130, so the 10 units do not add up frame by frame.
    Step(3);
    EXPECT_NEAR(mover->transform()->position().x, 110.0f, 1e-3f); // held 10 units on, every frame
}

TEST_F(ToolsTest, GcTestMakesItsMillionOnceAndLevelChooseTestIsTheInstance) {
    auto* go = scene().CreateGameObject("gc");
    auto* gc = go->AddComponent<::Test::GCTest>();
    // The objects are counted after a single frame, so the whole number has to be made within it.
    Step();
    EXPECT_EQ(gc->MadeCount(), ::Test::GCTest::kObjectCount);
    auto* holder = scene().CreateGameObject("levels")->AddComponent<RunTime::LevelChooseTest>();
    // No frame runs between adding the component and this check, so the instance must be set as
    // the component is added.
    EXPECT_EQ(RunTime::LevelChooseTest::Instance(), holder);
    EXPECT_EQ(holder->LevelData(), nullptr);
}

} // namespace
