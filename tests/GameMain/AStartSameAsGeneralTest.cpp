// The level-grid search runs on its own flat work arrays; the general search over any grid of
// cells is the plain form of the same algorithm. On random grids of several sizes and densities
// both must give the same path cell for cell (ties included) and the same costs, or both none.
#include "GameMain/Scripts/Utility/AStart.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace RunTime;

namespace {

struct Cell {
    bool walk;
    bool CanWalk() const { return walk; }
};

std::string Describe(const std::optional<AStart::Path>& p) {
    if (!p) return "none";
    std::string s;
    for (auto* n : *p) {
        auto* node = static_cast<const AStart::Node*>(n);
        s += "(" + std::to_string(n->X()) + "," + std::to_string(n->Y()) + " g" + std::to_string(node->G) +
             ")";
    }
    return s;
}

TEST(AStartSameAsGeneral, RandomGridsGiveTheSamePathsCellForCell) {
    struct Case {
        int w, h;
        float blocked;
    };
    const Case cases[] = {{1, 1, 0},      {1, 9, 0.2f},   {7, 3, 0.3f},
                          {16, 16, 0.0f}, {24, 40, 0.3f}, {64, 64, 0.45f}};
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        GameGrid g(c.w, c.h);
        std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(c.w), std::vector<Cell>(c.h));
        std::uniform_real_distribution<float> u(0, 1);
        for (int x = 0; x < c.w; ++x)
            for (int y = 0; y < c.h; ++y) {
                g.At(x, y).gameGridPos = {x, y};
                g.At(x, y).canWalk = u(rng) >= c.blocked;
                cells[x][y].walk = g.At(x, y).canWalk;
            }
        // Starts on blocked cells and targets off the grid included.
        std::uniform_int_distribution<int> px(-1, c.w), py(-1, c.h);
        for (int i = 0; i < 150; ++i) {
            GameGridPos a{std::clamp(px(rng), 0, c.w - 1), std::clamp(py(rng), 0, c.h - 1)},
                b{px(rng), py(rng)};
            std::string general = Describe(AStart::FindPathFormEigh(a, b, cells));
            EXPECT_EQ(Describe(AStart::FindPathFormEigh(a, b, g)), general)
                << c.w << "x" << c.h << " from " << a.x << "," << a.y << " to " << b.x << "," << b.y;
        }
    }
}

} // namespace
