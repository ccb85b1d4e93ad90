#pragma once
// Integer rectangle (x, y is the minimum corner), e.g. a block of cells or pixels.
namespace Engine {

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}

    int xMin() const { return x; }
    int yMin() const { return y; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool operator==(const RectInt& o) const = default;
};

} // namespace Engine
