#pragma once
// A guard's line of sight across the level grid, as the level sheet draws its view cones and the
// solver reads them: the straight line from the eye to a point (both in cells) is sampled eight
// times a cell up to the point itself, and each sample's cell, but the eye's own, is put to the
// caller's rule of what stops sight (walls, boxes, gates, grass: each tool has its own). The
// scalar type is the caller's, so each keeps its arithmetic (the solver reads the live game in
// float). Header-only: a template over the caller's rule.
#include <algorithm>
#include <cmath>

namespace Tools {

// Whether stops(x, y) holds for no cell the line from (ax, ay) to (bx, by) crosses.
template <class T, class Stops> bool SightLineClear(T ax, T ay, T bx, T by, Stops&& stops) {
    const T dx = bx - ax, dy = by - ay;
    const int steps = std::max(1, static_cast<int>(std::sqrt(dx * dx + dy * dy) * 8));
    const int eyeX = static_cast<int>(std::floor(ax)), eyeY = static_cast<int>(std::floor(ay));
    for (int i = 1; i <= steps; ++i) {
        const T t = static_cast<T>(i) / static_cast<T>(steps);
        const int x = static_cast<int>(std::floor(ax + dx * t)),
                  y = static_cast<int>(std::floor(ay + dy * t));
        if (x == eyeX && y == eyeY) continue;
        if (stops(x, y)) return false;
    }
    return true;
}

} // namespace Tools
