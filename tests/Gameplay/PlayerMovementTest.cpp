#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "PlayerFixture.h"
#include <cmath>

using namespace RunTime;
using Engine::Transform;
using Engine::Vector3;

namespace {

class PlayerMovement : public TestSupport::PlayerFixture {};

// A room with the start door in the bottom wall; a two-cell pillar at x = 3, y = 4..5.
const std::vector<std::string> kRoom = {
    "#########", // y = 8
    "#.......#", // y = 7
    "#.......#", // y = 6
    "#..#....#", // y = 5
    "#..#....#", // y = 4
    "#.......#", // y = 3
    "#.......#", // y = 2
    "#...D...#", // y = 1
    ".........", // y = 0
};

float PathLength(Vector3 from, const std::vector<Vector3>& points) {
    float length = 0;
    for (const Vector3& p : points) {
        length += Vector3::Distance(from, p);
        from = p;
    }
    return length;
}

} // namespace

TEST_F(PlayerMovement, WalksInThroughTheDoorAndEndsOnTheCellAboveIt) {
    BuildLevel(kRoom);
    Player* p = ShowPlayer();
    ASSERT_NE(p, nullptr);
    // Starts below the door; touches and hits do nothing until it is in.
    EXPECT_EQ(CellOf(p->transform()), (GameGridPos{doorCell.x, doorCell.y - 1}));
    EXPECT_FALSE(p->IsEnterGame());
    Pickup(p, "Gem");
    EXPECT_EQ(GameData::transientData().GemCount, 0);
    p = EnterPlayer(p);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CellOf(p->transform()), (GameGridPos{doorCell.x, doorCell.y + 1}));
    EXPECT_EQ(Fired<PlayerEnterEventArgs>(), 1);
    EXPECT_EQ(GameData::transientData().Player.Get(), p);
    // The door is back in place, the skin has given hit points and speed, the camera has zoomed
    // in to the playing distance.
    EXPECT_EQ(CellOf(GameData::transientData().Door->transform()), doorCell);
    EXPECT_GT(p->MaxHp, 0);
    EXPECT_EQ(p->CurHp, p->MaxHp);
    EXPECT_GT(p->MoveSpeed, 0);
    ASSERT_NE(p->Animator(), nullptr);
    EXPECT_EQ(p->Animator()->transform()->parent(), p->transform());
    EXPECT_FLOAT_EQ(Engine::Camera::main()->distance(), GameEntry::CameraComponent()->TargetDistance);
}

TEST_F(PlayerMovement, ATouchWalksThePlannedPathInTime) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // Behind the pillar: the straight line is blocked, so the walk bends round it.
    const GameGridPos goal{2, 6};
    TouchCell(goal);
    ASSERT_GE(p->LastPath().size(), 2u);
    EXPECT_EQ(p->LastPath().front(), CellOf(p->transform()));
    EXPECT_EQ(p->LastPath().back(), goal);
    EXPECT_TRUE(p->IsMoving());
    ASSERT_FALSE(selections.empty());
    EXPECT_FALSE(selections.back().has_value());

    // Every cell of the walk is walkable and the walk arrives in about length / speed.
    std::vector<Vector3> cells;
    for (auto& c : p->LastPath())
        cells.push_back(UniversalExtension::GridPosToVector3(c));
    const float seconds = PathLength(p->transform()->position(), cells) / p->MoveSpeed;
    int frames = 0;
    bool onWall = false;
    while (p->IsMoving() && frames < 600) {
        Step();
        ++frames;
        GameGridPos at = CellOf(p->transform());
        onWall = onWall || !GameData::transientData().GridMap.At(at.x, at.y).CanWalk();
    }
    EXPECT_FALSE(onWall);
    EXPECT_EQ(CellOf(p->transform()), goal);
    EXPECT_NEAR(p->transform()->position().x, 10, 1e-3);
    EXPECT_NEAR(p->transform()->position().y, 26, 1e-3);
    // Smoothing only shortens the walk; the final turn takes a few frames.
    EXPECT_LE(frames / 60.0f, seconds + 0.5f);
    EXPECT_TRUE(p->LastPath().empty());
}

TEST_F(PlayerMovement, ATouchOnAWallWalksToTheNearestFreeNeighbour) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // Points inside the pillar cell (3, 5): x in [12, 16), y in [20, 24).
    struct Case {
        Vector3 touch;
        GameGridPos expected;
    } cases[] = {
        {{12.5f, 22.0f}, {2, 5}}, // near its left side
        {{15.5f, 22.0f}, {4, 5}}, // near its right side
        {{14.0f, 23.5f}, {3, 6}}, // near its top
        {{14.0f, 22.0f}, {4, 5}}, // the centre: left, right and top are as near; right comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
        Transform* target = p->RayCheckTouch(Engine::Camera::main()->WorldToScreenPoint(c.touch));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(CellOf(target), c.expected);
    }
    Touch({15.5f, 22.0f});
    ASSERT_TRUE(StepUntil([&] { return !p->IsMoving(); }, 600));
    EXPECT_EQ(CellOf(p->transform()), (GameGridPos{4, 5}));
}

TEST_F(PlayerMovement, TheGroundPickFindsTheCellUnderATouch) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // A floor box beyond the grid's left edge: a hit there is not a cell of the level.
    auto* outside = app->scene().CreateGameObject("Outside");
    outside->SetLayer(Engine::LayerMask::NameToLayer("Ground"));
    outside->transform()->SetPosition({-6, 14, 0});
    outside->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 0.2f});
    auto cellOf = [&](Vector3 world) -> std::optional<GameGridPos> {
        Transform* t = p->RayCheckTouch(Engine::Camera::main()->WorldToScreenPoint(world));
        if (!t) return std::nullopt;
        return CellOf(t);
    };
    struct Case {
        Vector3 touch;
        std::optional<GameGridPos> expected;
    } cases[] = {
        {{10, 10}, GameGridPos{2, 2}},      // a cell centre
        {{26, 26}, GameGridPos{6, 6}},      // another
        {{2, 2}, GameGridPos{0, 0}},        // the corner cell below the walls
        {{11.9f, 9.5f}, GameGridPos{2, 2}}, // just inside a cell's right edge
        {{12.1f, 9.5f}, GameGridPos{3, 2}}, // just past it
        {{-6, 14}, std::nullopt},           // floor, but outside the grid
        {{-20, 14}, std::nullopt},          // nothing there at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
        EXPECT_EQ(cellOf(c.touch), c.expected);
    }
}

TEST_F(PlayerMovement, OfTwoGuardsInReachTheOneNearestTheTouchIsChosen) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    // Both within reach of the floor of cell (5, 3), centre (22, 14).
    auto* left = ShowGuard({4, 3});
    auto* right = ShowGuard({6, 3});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    struct Case {
        Vector3 touch;
        Engine::Transform* expected;
    } cases[] = {
        {{23.5f, 14}, right->transform()},
        {{20.5f, 14}, left->transform()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch.x);
        EXPECT_EQ(p->RayCheckTouch(Engine::Camera::main()->WorldToScreenPoint(c.touch)), c.expected);
    }
    // Touching a guard selects it (by its entity id) and follows it, with no walk of its own yet.
    Touch({23.5f, 14});
    Step();
    EXPECT_EQ(p->TouchTarget(), right->transform());
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back(), std::optional<int>(right->Id()));
}

TEST_F(PlayerMovement, ATouchOnItsOwnCellLeavesTheWalkGoing) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    TouchCell({6, 6});
    Step(3);
    ASSERT_TRUE(p->IsMoving());
    selections.clear();
    Touch(p->transform()->position());
    Step(); // the selection it fires is delivered
    EXPECT_TRUE(p->IsMoving());
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_FALSE(selections[0].has_value());
    ASSERT_TRUE(StepUntil([&] { return !p->IsMoving(); }, 600));
    EXPECT_EQ(CellOf(p->transform()), (GameGridPos{6, 6}));
}

TEST_F(PlayerMovement, AfterAWalkItFacesTheOpenSideOfItsCell) {
    // A dead end at the top (open only below), a corridor, and an L-corner.
    BuildLevel({
        "#######", // y = 6
        "#.#####", // y = 5: dead end (1, 5)
        "#.#...#", // y = 4
        "#.#.#.#", // y = 3
        "#...#.#", // y = 2
        "###D###", // y = 1
        ".......", // y = 0
    });
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    auto facing = [&] { return p->transform()->eulerAngles().z; };
    auto walkTo = [&](GameGridPos cell) {
        TouchCell(cell);
        return StepUntil([&] { return !p->IsMoving(); }, 900) && CellOf(p->transform()) == cell;
    };
    ASSERT_TRUE(walkTo({1, 5}));
    EXPECT_NEAR(facing(), 270, 0.1); // towards the one free side, below
    ASSERT_TRUE(walkTo({1, 3}));
    const float corridor = facing(); // free above and below: the heading of the walk is kept
    EXPECT_NEAR(corridor, 270, 0.1);
    // (3, 4): free right (4, 4) and below (3, 3): an L-corner, it faces between them.
    ASSERT_TRUE(walkTo({3, 4}));
    EXPECT_NEAR(facing(), 315, 0.1);
}

TEST_F(PlayerMovement, StraightAndBentPathsAreSmoothedAsPlanned) {
    BuildLevel(kRoom);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    const Vector3 start = p->transform()->position(); // (18, 10)
    // In open sight of the goal: 4 points per path point, evenly along the straight line.
    std::vector<Vector3> straight = {start, {22, 14, 0}, {26, 18, 0}};
    auto s = p->PathOptimize_Z(straight, 4, 2);
    ASSERT_EQ(s.size(), 12u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        Vector3 expected = Vector3::Lerp(start, {26, 18, 0}, (i + 1) / 12.0f);
        EXPECT_NEAR(s[i].x, expected.x, 1e-4);
        EXPECT_NEAR(s[i].y, expected.y, 1e-4);
    }
    // Goal behind the pillar from (18, 10): (10, 22) is hidden by the wall at (12..16, 16..24).
    std::vector<Vector3> two = {start, {10, 22, 0}};
    auto q = p->PathOptimize_Z(two, 4, 2);
    ASSERT_EQ(q.size(), 4u); // the quarters of the segment
    EXPECT_NEAR(q[0].x, 16, 1e-4);
    EXPECT_NEAR(q[3].x, 10, 1e-4);
    // A bent path ends exactly on its goal and never starts on the player's own position.
    std::vector<Vector3> bent = {start, {14, 14, 0}, {10, 18, 0}, {10, 22, 0}};
    auto b = p->PathOptimize_Z(bent, 4, 2);
    ASSERT_FALSE(b.empty());
    EXPECT_FLOAT_EQ(b.back().x, 10);
    EXPECT_FLOAT_EQ(b.back().y, 22);
    EXPECT_GT(Vector3::Distance(b.front(), start), 1e-3);
}

TEST_F(PlayerMovement, ATapBeforeTheBodyHasAttachedIsIgnored) {
    BuildLevel(kRoom);
    Player* p = ShowPlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->MoveSpeed, 0);
    const std::size_t before = selections.size();
    TouchCell({6, 6});
    EXPECT_TRUE(p->LastPath().empty());
    // The entrance's own stop is the only selection event so far.
    EXPECT_LE(selections.size(), before + 1);
}
