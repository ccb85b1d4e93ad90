/*
 * Checks the compiler for text maps from both sides. A small room is compiled, read through its
 * grid and taken to asset text and back, and broken sources must each give one exact message.
 */
#include "tools/lib/MapSource.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(MapSource, CompilesRowsTopDownWithStackedIds) {
    auto r =
        Tools::CompileMapSource("# a room\nlegend:\n. 10\nW 11 220  # wall\nmap:\nWWW\nW.W\n", "room.map");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.map.xCount, 3);
    EXPECT_EQ(r.map.yCount, 2);
    auto g = r.map.GetGameGridMap();
    // y counts up from the last text row, so the '.' of the second row is at (1, 0) and the W
    // above it at (1, 1), its ids in legend order.
    EXPECT_EQ(g.At(1, 0).TileIdList, std::vector<int>{10});
    EXPECT_EQ(g.At(1, 1).TileIdList, (std::vector<int>{11, 220}));
    // The asset text reads back to the same map.
    auto back = RunTime::GridMapData::FromJson(nlohmann::json::parse(Tools::MapAssetText(r.map)));
    EXPECT_EQ(back.ToJson(), r.map.ToJson());
}

TEST(MapSource, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"legend:\n. 10\nmap:\n..\n.\n", "m.map:5: row is 1 cells wide, expected 2"},
        {"legend:\n. 10\nmap:\n.x\n", "m.map:4: character 'x' is not in the legend"},
        {"legend:\nW 220\n", "m.map:2: character 'W' needs exactly one floor id (10, 11 or 12)"},
        {"legend:\n. 10 abc\n", "m.map:2: not a tile id: abc"},
        {"legend:\n. 10 999\n", "m.map:2: not a tile id: 999"},
        {"legend:\n. 10 99999999999\n", "m.map:2: not a tile id: 99999999999"},
        {"legend:\n. 10\n. 11\n", "m.map:3: character '.' defined twice"},
        {"oops\n", "m.map:1: expected 'legend:' or 'map:'"},
        {"legend:\n. 10\nmap:\n", "m.map:3: no map rows"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Tools::CompileMapSource(c.text, "m.map").error, c.error) << c.text;
}
