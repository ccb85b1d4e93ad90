#pragma once
// A run of integers: start and length (end = start + length, exclusive).
namespace Engine {

struct RangeInt {
    int start = 0, length = 0;

    constexpr RangeInt() = default;
    constexpr RangeInt(int start_, int length_) : start(start_), length(length_) {}

    int end() const { return start + length; }
    bool operator==(const RangeInt& o) const = default;
};

} // namespace Engine
