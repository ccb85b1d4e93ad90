#pragma once
// RGBA colour with one byte per channel, as image data and content store it.
#include <cstdint>

namespace Engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color32& o) const = default;
};

} // namespace Engine
