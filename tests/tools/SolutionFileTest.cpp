// The solution file: what the solver writes reads back to the same taps, to the last bit of each
// float the replay plays, and a damaged file is refused with its line rather than half played.
#include "tools/driver/Solution.h"
#include <gtest/gtest.h>
#include <string>

using Tools::Solution;
using Tools::SolutionTap;

// The round trip goes through ToText and Parse in memory, so no file is touched.
TEST(SolutionFile, WrittenTapsReadBackExactly) {
    Solution s;
    s.level = 7;
    s.seed = 99;
    s.width = 720;
    s.height = 1440;
    s.winFrame = 1234;
    s.notes.push_back("recorded by hand");
    // The size is read before the tap is added, giving frames 1, 11, 21 and 31: above 0 and at
    // least two apart, as Parse demands. Both coordinates pass through Stored first, so the exact
    // comparison below starts from values the text is meant to keep.
    for (float v : {0.0f, 251.34f, 1079.96f, 333.33333f})
        s.taps.push_back({static_cast<std::int64_t>(s.taps.size()) * 10 + 1, SolutionTap::Stored(v),
                          SolutionTap::Stored(1080 - v)});
    std::string error;
    auto back = Solution::Parse(s.ToText(), "x.taps", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->seed, 99u);
    EXPECT_EQ(back->width, 720);
    EXPECT_EQ(back->height, 1440);
    EXPECT_EQ(back->winFrame, 1234);
    // A fatal check, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(back->taps.size(), s.taps.size());
    for (std::size_t i = 0; i < s.taps.size(); ++i) {
        EXPECT_EQ(back->taps[i].frame, s.taps[i].frame);
        EXPECT_EQ(back->taps[i].x, s.taps[i].x) << i; // bit for bit: the replay plays these
        EXPECT_EQ(back->taps[i].y, s.taps[i].y) << i;
    }
    EXPECT_EQ(Solution::FileName(7), "Level_07.taps");
}

TEST(SolutionFile, RefusesDamagedFilesNamingTheLine) {
    const std::string header = "# level: 3\n# screen: 540x1080\n# seed: 1234\n";
    struct Case {
        std::string text, message;
    } cases[] = {
        {header + "10 1 2\n12 3\n", "x.taps:5: expected FRAME X Y"},
        {header + "10 1 2\n11 3 4\n", "x.taps:5: tap at frame 11 comes less than two frames"},
        {header + "0 1 2\n", "x.taps:4: expected FRAME X Y"},
        {header + "10 1 2 3\n", "x.taps:4: expected FRAME X Y"},
        {header + "10 a 2\n", "x.taps:4: bad screen point"},
        {"# screen: 540x1080\n# seed: 1\n", "no \"# level:\" line"},
        {"# level: 2\n# seed: 1\n", "no \"# screen:\" line"},
        {"# level: 2\n# screen: 540\n# seed: 1\n", "x.taps:2: bad screen"},
        {"# level: -1\n", "x.taps:1: bad level"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Solution::Parse(c.text, "x.taps", &error)) << c.text;
        // A substring match: the cases for absent header lines give no position, and the
        // frame-spacing case gives only the start of its message.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Solution::Load("/nonexistent/Level_01.taps", &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}
