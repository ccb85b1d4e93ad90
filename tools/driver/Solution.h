#pragma once
// A level's solution: the taps that win it from its standard start (see LevelRun.h), as a checked-in
// text file (tools/maps/solutions/Level_NN.taps).
//
// The format, one item a line:
//   # free comment lines, the header among them
//   # level: 3              the level the taps are for
//   # screen: 540x1080      the screen the taps were made on (pixels)
//   # seed: 1234            the random seed the game was booted with
//   # wins at frame: 2051   (optional) the frame of the win when the file was made
//   120 270.5 540          a tap: FRAME X Y
// FRAME counts frames of 1/60 s from the level's frame 0 (the frame its play begins); the pointer
// goes down on that frame and up on the next, so taps are at least two frames apart and in order
// (the first frame a tap can be on is 1).
// X and Y are screen pixels with the origin at the bottom left. Blank lines are ignored. A bad line
// is refused with its line number; level, screen and seed are required.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

struct SolutionTap {
    std::int64_t frame = 0;
    float x = 0, y = 0;
    // The point as the file stores it (one decimal), so a tap played while recording is the very
    // tap a replay of the written file plays.
    static float Stored(float v);
};

struct Solution {
    int level = -1;
    int width = 540, height = 1080;
    std::uint32_t seed = 1234;
    std::optional<std::int64_t> winFrame;
    std::vector<std::string> notes; // free comment lines written after the header
    std::vector<SolutionTap> taps;

    // Reads the text; on a fault returns nothing and says why in error (with the line number).
    static std::optional<Solution> Parse(const std::string& text, const std::string& name,
                                         std::string* error);
    static std::optional<Solution> Load(const std::string& path, std::string* error);
    std::string ToText() const;
    // Written whole or not at all.
    bool Save(const std::string& path, std::string* error) const;

    // The file name of a level's solution, e.g. "Level_03.taps".
    static std::string FileName(int level);
    // The checked-in solutions folder of the source tree.
    static std::string SourceDir();
};

} // namespace Tools
