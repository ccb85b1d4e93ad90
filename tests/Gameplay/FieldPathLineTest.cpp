// The player's path line: drawn through the walk, shortened point by point, the arrow at its end
// pointing back along the last stretch, and nothing drawn from fewer than two points.
#include "Engine/Render/LineRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "support/GameHarness.h"

using namespace RunTime;

namespace {

class FieldPathLine : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Step();
        path = GameEntry::PathRenderer();
        ASSERT_NE(path, nullptr);
        ASSERT_NE(path->Line(), nullptr);
    }
    PathRenderer* path = nullptr;
};

TEST_F(FieldPathLine, AWalkIsDrawnAndShortenedUntilNothingIsLeft) {
    std::vector<Engine::Vector3> walk{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 4, 0}};
    path->DrawPathLine(walk);
    EXPECT_EQ(path->Line()->positions(), walk);
    ASSERT_TRUE(path->ArrowShown());
    EXPECT_EQ(path->Arrow()->transform()->position(), Engine::Vector3(8, 4, 0));
    // From the last point back towards the one before it: -x.
    EXPECT_NEAR(path->Arrow()->transform()->eulerAngles().z, 180, 1e-3);
    for (std::size_t left = walk.size(); left > 0; --left) {
        EXPECT_TRUE(path->ArrowShown()) << left;
        path->UpdatePath();
        EXPECT_EQ(path->Line()->positionCount(), static_cast<int>(left - 1));
    }
    EXPECT_FALSE(path->ArrowShown());
    path->UpdatePath(); // nothing left: nothing happens
    EXPECT_EQ(path->Line()->positionCount(), 0);
}

TEST_F(FieldPathLine, AWalkAfterAGuardDropsItsLastPointAndShortPathsDrawNothing) {
    path->DrawPathEnemyPath({{0, 0, 0}, {0, 4, 0}, {0, 8, 0}}, 4);
    EXPECT_EQ(path->Points().size(), 2u);
    EXPECT_NEAR(path->Arrow()->transform()->eulerAngles().z, 270, 1e-3) << "points back down";
    // Two points left one after the cut: no arrow can be placed, so the line goes.
    path->DrawPathEnemyPath({{0, 0, 0}, {0, 4, 0}}, 4);
    EXPECT_TRUE(path->Points().empty());
    EXPECT_FALSE(path->ArrowShown());
    path->DrawPathLine({{1, 1, 0}});
    EXPECT_EQ(path->Line()->positionCount(), 0);
    EXPECT_FALSE(path->ArrowShown());
    path->DrawPathLine({});
    EXPECT_EQ(path->Line()->positionCount(), 0);
}

TEST_F(FieldPathLine, WhenDisabledNothingIsDrawnButClearingStillWorks) {
    path->DrawPathLine({{0, 0, 0}, {4, 0, 0}});
    path->Enable = false;
    path->DrawPathLine({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    path->UpdatePath();
    EXPECT_EQ(path->Line()->positionCount(), 2);
    path->ClearAllPoint();
    EXPECT_EQ(path->Line()->positionCount(), 0);
    EXPECT_FALSE(path->ArrowShown());
}

} // namespace
