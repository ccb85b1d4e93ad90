#pragma once
// 2D integer vector: a cell or pixel position.
namespace Engine {

struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
    Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Vector2Int& o) const = default;
};

} // namespace Engine
