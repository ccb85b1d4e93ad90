#pragma once
// Integer box: a minimum corner and a size, e.g. a block of cells over several layers.
#include "Engine/Core/Vector3Int.h"

namespace Engine {

struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    constexpr BoundsInt() = default;
    constexpr BoundsInt(Vector3Int position_, Vector3Int size_) : position(position_), size(size_) {}

    Vector3Int min() const { return position; }
    Vector3Int max() const { return position + size; }
    bool operator==(const BoundsInt& o) const = default;
};

} // namespace Engine
