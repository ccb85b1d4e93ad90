#pragma once
// Named physics layers and the bit masks built from them. A GameObject's layer is a number in
// [0, 31]; a mask has bit n set for layer n. The layer names are fixed for the game:
//   0 "Default", 1 "Enemy", 2 "Player", 3 "Building", 4 "Ground", 5 "Props", 6 "Grass".
// An unknown name maps to layer -1 and adds nothing to a mask, so a mask of unknown names is 0
// and a query with it hits nothing.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // Layer number of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // The bit of one layer; 0 for a number outside [0, 31].
    static constexpr int LayerBit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    static constexpr bool Contains(int mask, int layer) { return (mask & LayerBit(layer)) != 0; }
};

} // namespace Engine
