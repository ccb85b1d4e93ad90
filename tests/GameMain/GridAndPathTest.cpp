/*
 * Checks grid conversion, path search, the priority queue, curve sampling and stored maps on
 * inputs small enough to work out by hand. Text drawings become a GameGrid, a search runs on it,
 * and the path is flattened to a string so that a mismatch shows the whole route. The map tests
 * take stored cells, from a list or from JSON, through sorting and counting to the finished grid,
 * and pin the messages given for refused input. Each test builds its own data.
 */
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/PathCurves.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

using namespace RunTime;
using Engine::Vector3;

namespace {
// Rows from top to bottom; '#' is blocked. Row 0 of the text is the highest y.
GameGrid Grid(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and none may be
    // shorter than the first, or the loop reads past its end.
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    GameGrid g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto& c = g.At(x, y);
            c.gameGridPos = {x, y};
            // With three rows, y = 0 reads rows[2] and y = 2 reads rows[0], so a drawing looks
            // like the map with y growing upward.
            c.canWalk = rows[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)] != '#';
        }
    return g;
}
std::string Cells(const std::optional<AStart::Path>& p) {
    if (!p) return "null";
    std::string s;
    for (auto* n : *p)
        s += "(" + std::to_string(n->X()) + "," + std::to_string(n->Y()) + ")";
    return s;
}
} // namespace

TEST(UniversalExtension, Conversions) {
    // Cells are four units wide. -1 / 4 is -0.25 and still gives column 0, where rounding down
    // would give -1.
    EXPECT_EQ(UniversalExtension::WorldPosToGridPos(Engine::Vector2(-1, 5)), GameGridPos(0, 1));
    EXPECT_EQ(UniversalExtension::WorldPosToGridPos(Vector3(7.99f, 8, 3)), GameGridPos(1, 2));
    EXPECT_EQ(UniversalExtension::GridPosToVector3(GameGridPos(0, 0)), Vector3(2, 2, 0));
    // A vector of cells gives one point, the mean of the centres: (2 + 6) / 2 = 4. An empty vector
    // gives the same point as cell (0, 0).
    EXPECT_EQ(UniversalExtension::GridPosToVector3(std::vector<GameGridPos>{{0, 0}, {1, 0}}),
              Vector3(4, 2, 0));
    EXPECT_EQ(UniversalExtension::GridPosToVector3(std::vector<GameGridPos>{}), Vector3(2, 2, 0));
    // The list form gives every cell's centre, in order.
    EXPECT_EQ(UniversalExtension::GridPosToVector3(std::list<GameGridPos>{{1, 0}, {0, 2}}),
              (std::vector<Vector3>{{6, 2, 0}, {2, 10, 0}}));
    // Straight down is 270 rather than the -90 that atan2 alone would give. With the flag false
    // the same angle comes back in radians, 3π/2.
    EXPECT_FLOAT_EQ(UniversalExtension::VectorToDegrees(Vector3(0, -1, 0), true), 270);
    EXPECT_FLOAT_EQ(UniversalExtension::VectorToDegrees(Vector3(0, -1, 0), false), 4.712389f);
    EXPECT_FLOAT_EQ(UniversalExtension::VectorToDegrees(Vector3(1, 0, 0), true), 0);
    auto g = Grid({"...", "..."});
    EXPECT_FALSE(UniversalExtension::GetGridTile(g, -1, 0));
    EXPECT_FALSE(UniversalExtension::GetGridTile(g, 3, 0));
    EXPECT_TRUE(UniversalExtension::GetGridTile(g, 2, 1));
    EXPECT_EQ(UniversalExtension::GetGridTileList(g, {0, 2}), nullptr);
}

// One blocked side cell is enough to forbid a diagonal: in the no corner cutting case (0,1) is
// blocked, so the route to (1,1) goes through (1,0). The start is target case stands on a blocked
// cell and still yields a one-cell path, so a search from a cell to itself does not depend on that
// cell being walkable.
TEST(AStart, EightWayPaths) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        GameGridPos from, to;
        // Where two routes are equally long, as above and below the single wall, this text fixes
        // which one wins, so a change in neighbour order or tie handling shows up here.
        const char* path;
    } cases[] = {
        {"open diagonal", {"...", "...", "..."}, {0, 0}, {2, 2}, "(0,0)(1,1)(2,2)"},
        {"start is target", {"#"}, {0, 0}, {0, 0}, "(0,0)"},
        {"blocked target", {"..#", "...", "..."}, {0, 0}, {2, 2}, "null"},
        {"corner only touch", {".#", "#."}, {0, 0}, {1, 1}, "null"},
        {"no corner cutting", {"#.", ".."}, {0, 0}, {1, 1}, "(0,0)(1,0)(1,1)"},
        {"around a wall", {"...", ".#.", "..."}, {0, 1}, {2, 1}, "(0,1)(0,2)(1,2)(2,2)(2,1)"},
        {"out of grid target", {"..."}, {0, 0}, {5, 0}, "null"},
        // (0,2) is first reached through (1,1) and keeps that parent although (0,1) is cheaper:
        // a waiting node is never re-parented, so the path is 6.83 long where 6 would do.
        {"no re-parenting",
         {"....#", ".##.#", "..#..", "..#.#", "....#"},
         {0, 0},
         {2, 4},
         "(0,0)(1,1)(0,2)(0,3)(0,4)(1,4)(2,4)"},
    };
    for (auto& c : cases) {
        auto g = Grid(c.rows);
        EXPECT_EQ(Cells(AStart::FindPathFormEigh(c.from, c.to, g)), c.path) << c.name;
    }
}

// With G at 0 the distance already walked has no weight, so a route need not be the shortest. In
// the second grid column 1 is open only at (1,0). Going down from (4,1) reaches the target in six
// steps, but (4,2) is as near to it as (4,0), and the search follows the upper branch to (2,2)
// before coming down.
TEST(AStart, FourWayIsGreedy) {
    auto g = Grid({"....", "....", "...."});
    auto p = AStart::FindPathFormFour({0, 0}, {3, 2}, g);
    ASSERT_TRUE(p);
    // Every step is a straight one and every node's G stays 0.
    for (std::size_t i = 1; i < p->size(); ++i) {
        auto* a = (*p)[i - 1];
        auto* b = (*p)[i];
        EXPECT_EQ(std::abs(a->X() - b->X()) + std::abs(a->Y() - b->Y()), 1);
        EXPECT_EQ(static_cast<const AStart::Node*>(b)->G, 0.0f);
    }
    // Three steps right and two up make five steps, and the start cell is counted too.
    EXPECT_EQ(p->size(), 6u);
    // Greedy toward the target, with the tie between up and down going to the first enqueued:
    // eight steps where six would do.
    EXPECT_EQ(Cells(AStart::FindPathFormFour({4, 1}, {0, 1}, Grid({".#...", ".#.#.", "....."}))),
              "(4,1)(4,2)(3,2)(2,2)(2,1)(2,0)(1,0)(0,0)(0,1)");
}

TEST(PriorityQueue, KeepsTieOrderAndHeapOrder) {
    // Order depends on key alone while equality also needs the tag, so the tags reveal which of
    // several equal keys came out first.
    struct Item {
        int key, tag;
        int CompareTo(const Item& o) const { return key < o.key ? -1 : key > o.key; }
        bool operator==(const Item& o) const { return key == o.key && tag == o.tag; }
    };
    RunTime::PriorityQueue<Item> q;
    for (auto it : std::vector<Item>{{5, 0}, {1, 1}, {1, 2}, {3, 3}, {1, 4}})
        q.Enqueue(it);
    EXPECT_TRUE(q.Contains({3, 3}));
    // On a binary min-heap the five inserts leave 1/1, 1/4, 1/2, 5/0, 3/3 as key/tag. Removing the
    // root moves 3/3 to the top, and of its two equal children the left one, tag 4, rises. The
    // next removal brings up tag 2, then keys 3 and 5 follow.
    std::vector<int> tags;
    while (q.Count() > 0)
        tags.push_back(q.Dequeue().tag);
    // Equal keys come out in the heap's order, not in insertion order.
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 2, 3, 0}));
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
    EXPECT_THROW(q.Peek(), std::logic_error);
}

TEST(PathCurves, BezierSampleCounts) {
    // The sample counts here fit (points - 1) * (samples - 1) + 1: two points at 4 give 4, five
    // points at 4 give 13, and five points at 1 give a single sample.
    auto two = BezierPathGenerator::GeneratePath({{0, 0, 0}, {3, 0, 0}}, 4);
    ASSERT_EQ(two.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(two[i].x, i, 1e-5f);
    Points five{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}, {4, 0, 0}};
    auto b = BezierPathGenerator::GeneratePath(five, 4);
    ASSERT_EQ(b.size(), 13u);
    // Only the last point is off zero, so y is 1000 times that point's weight and a tiny shortfall
    // in the curve parameter becomes measurable.
    Points steep{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1000, 0}};
    auto e = BezierPathGenerator::GeneratePath(steep, 4);
    ASSERT_EQ(e.size(), 13u);
    EXPECT_LT(e.back().y, 1000.0f); // the float sum ends just short of 1
    EXPECT_GT(e.back().y, 999.0f);
    // The middle control point pulls the curve without lying on it: halfway along, the quadratic
    // curve passes (1, 1, 0).
    auto three = BezierPathGenerator::GeneratePath({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, 3);
    for (auto& p : three)
        EXPECT_FALSE(p == Vector3(1, 2, 0));
    EXPECT_EQ(BezierPathGenerator::GeneratePath(five, 1).size(), 1u);
    EXPECT_EQ(BezierPathGenerator::GeneratePath(five, 0), five); // no endless loop
    EXPECT_EQ(BezierPathGenerator::GeneratePath(five, -3), five);
}

TEST(PathCurves, CatmullRomAndBSpline) {
    Points pts{{0, 0, 0}, {4, 0, 0}, {8, 4, 0}};
    // Three points form two segments of five samples each, hence ten. The call also changes its
    // argument, which grows from three points to five, so a caller that needs the original list
    // must keep a copy.
    auto c = CatmullRomSpline::BuildCatmullRomSpline(pts, 5, 0.5f, 0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), 10u);
    EXPECT_EQ(pts.size(), 5u);
    EXPECT_EQ((*c)[0], Vector3(0, 0, 0));
    EXPECT_EQ((*c)[4], Vector3(4, 0, 0));
    EXPECT_EQ((*c)[9], Vector3(8, 4, 0));
    // A curve of degree 3 needs at least four control points, so three give no path.
    EXPECT_FALSE(BSplinePathGenerator::GeneratePath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3, 4));
    // The first argument is the index of the last point. The vector holds 4 + 2 + 2 = 8 knots; the
    // ends repeat degree + 1 = 3 times, which makes the curve start and finish exactly on the
    // outer control points.
    auto k = BSplinePathGenerator::KnotVector(4, 2); // five points, degree 2
    EXPECT_EQ(k, (std::vector<float>{0, 0, 0, 1 / 3.0f, 2 / 3.0f, 1, 1, 1}));
    auto s = BSplinePathGenerator::GeneratePath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 2, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->front(), Vector3(0, 0, 0));
    EXPECT_EQ(s->back(), Vector3(3, 1, 0));
    // A sampling rate of 1 makes the step infinite: the point at 0, then the last control point.
    auto one = BSplinePathGenerator::GeneratePath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 2, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, (Points{{0, 0, 0}, {3, 1, 0}}));
}

#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include <limits>
#include <nlohmann/json.hpp>

TEST(GridMapData, BuildsTheGridInStoredOrder) {
    GridMapData m;
    // All six entries carry the same position, so only their order can place them. Cell (x, y)
    // takes entry y * 3 + x, which puts entry 3 at (0, 1).
    for (int i = 0; i < 6; ++i)
        m.mapData.emplace_back(QmTools::TileMap::GridPos(9, 9), std::vector<int>{i});
    m.xCount = 3;
    m.yCount = 2;
    auto g = m.GetGameGridMap();
    // Stored positions are not read: x runs fastest.
    EXPECT_EQ(g.At(2, 0).TileIdList, std::vector<int>{2});
    EXPECT_EQ(g.At(0, 1).TileIdList, std::vector<int>{3});
    EXPECT_EQ(g.At(2, 1).gameGridPos, GameGridPos(2, 1));
    EXPECT_TRUE(g.At(1, 1).CanWalk());
    // Three rows of three need 9 cells but 6 are stored; the message gives the stored number first
    // and the needed one second.
    m.yCount = 3;
    try {
        m.GetGameGridMap();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "地图数量：6,9");
    }
}

TEST(GridMapData, ParseSortsAndCountsAndJsonRoundTrips) {
    GridMapData m;
    // Sorting goes by y and then by x, which puts (1, 0) second. That is the order GetGameGridMap
    // relies on, so unsorted cells must pass through Parse first.
    m.mapData = {{{1, 1}, {11}}, {{0, 0}, {10}}, {{1, 0}, {12, 601}}, {{0, 1}, {10}}};
    m.Parse();
    EXPECT_EQ(m.xCount, 2);
    EXPECT_EQ(m.yCount, 2);
    EXPECT_EQ(m.mapData[1].gridPos, QmTools::TileMap::GridPos(1, 0));
    auto back = GridMapData::FromJson(m.ToJson());
    EXPECT_EQ(back.ToJson(), m.ToJson());
    // The entry has no tile list. The JSON library's own exceptions do not derive from
    // std::runtime_error, so this demands an error raised by the reader itself.
    EXPECT_THROW(GridMapData::FromJson(nlohmann::json::parse(R"({"xCount":1,"yCount":1,"mapData":[[0,0]]})")),
                 std::runtime_error);
}

// No cells are stored, so a product wrapped to 0 would match the list size and pass. 65536 * 65536
// is exactly 2 to the 32nd; the messages show the full product, which needs 64 bits.
TEST(GridMapData, AbsurdCountsAreRefusedBeforeTheGridIsMade) {
    // Products past the int range, and counts whose product wraps to 0 in 32 bits.
    struct Case {
        int x, y;
        const char* message;
    } cases[] = {{65536, 65536, "地图数量：0,4294967296"},
                 {46341, 46341, "地图数量：0,2147488281"},
                 {-1, 5, "地图数量：0,-5"},
                 {-65536, -65536, "地图数量：0,4294967296"}};
    for (auto& c : cases) {
        GridMapData m;
        m.xCount = c.x;
        m.yCount = c.y;
        try {
            m.GetGameGridMap();
            ADD_FAILURE() << c.x << " x " << c.y;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Each field has its own limit because a check on the product is not enough: 46000 * 46000 still
// fits an int. 1e10 parses as a floating number and is printed with .0, while 10000000000 parses
// as an integer. Tile id positions count from 0, so tile id 1 is the second.
TEST(GridMapData, EveryNumberOfAStoredMapIsRangeChecked) {
    struct Case {
        const char* json;
        const char* error; // the start of the message: the field it names
    } cases[] = {
        {R"({"xCount":1e10,"yCount":1,"mapData":[]})",
         "xCount: 10000000000.0 is not an integer from 0 to 256"},
        {R"({"xCount":10000000000,"yCount":1,"mapData":[]})", "xCount: 10000000000 is not an integer"},
        {R"({"xCount":46000,"yCount":46000,"mapData":[]})", "xCount: 46000 is not an integer"},
        {R"({"xCount":1,"yCount":-1,"mapData":[]})", "yCount: -1 is not an integer"},
        {R"({"xCount":1.5,"yCount":1,"mapData":[]})", "xCount: 1.5 is not an integer"},
        {R"({"xCount":"2","yCount":1,"mapData":[]})", "xCount: \"2\" is not an integer"},
        {R"({"xCount":1,"yCount":1,"mapData":{"a":[0,0,[10]]}})", "mapData: expected an array"},
        {R"({"xCount":1,"yCount":1,"mapData":[[-2147483648,0,[10]]]})", "mapData[0] x: -2147483648 is not"},
        {R"({"xCount":1,"yCount":1,"mapData":[[0,2147483647,[10]]]})", "mapData[0] y: 2147483647 is not"},
        {R"({"xCount":1,"yCount":1,"mapData":[[0,0,[10,99999999999]]]})",
         "mapData[0] tile id 1: 99999999999"},
        {R"({"xCount":1,"yCount":1,"mapData":[[0,0,[10,999]]]})",
         "mapData[0] tile id 1: 999 is not a tile id"},
        {R"({"xCount":1,"yCount":1,"mapData":[[0,0,[10,"x"]]]})", "mapData[0] tile id 1: \"x\" is not"},
    };
    for (auto& c : cases) {
        try {
            GridMapData::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            // rfind from position 0 can match only at the start, so the message must begin with
            // the expected text and may go on after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
    // Every id the game knows still reads.
    auto ok = GridMapData::FromJson(nlohmann::json::parse(
        R"({"xCount":2,"yCount":1,"mapData":[[0,0,[10,220,400]],[1,0,[12,601,602,300]]]})"));
    EXPECT_EQ(ok.GetGameGridMap().At(1, 0).TileIdList, (std::vector<int>{12, 601, 602, 300}));
}

TEST(GridMapData, ParseRefusesPositionsThatSpanTheIntRange) {
    GridMapData m;
    // The distance between the two x values is 4294967295, which no int column count can hold.
    m.mapData = {{{std::numeric_limits<int>::min(), 0}, {10}}, {{std::numeric_limits<int>::max(), 0}, {10}}};
    EXPECT_THROW(m.Parse(), std::runtime_error);
}

TEST(AStart, GenericGridGivesTheSamePath) {
    struct Cell {
        bool walk;
        bool CanWalk() const { return walk; }
    };
    auto g = Grid({"...", ".#.", "..."});
    // The outer vector holds columns, so a cell is cells[x][y]; the search asks nothing of the
    // cell type beyond CanWalk.
    std::vector<std::vector<Cell>> cells(3, std::vector<Cell>(3));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            cells[x][y].walk = g.At(x, y).CanWalk();
    EXPECT_EQ(Cells(AStart::FindPathFormEigh(GameGridPos(0, 1), GameGridPos(2, 1), cells)),
              Cells(AStart::FindPathFormEigh(GameGridPos(0, 1), GameGridPos(2, 1), g)));
}
