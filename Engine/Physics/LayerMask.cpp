/*
 * Converts between layer names, numbers and masks by a linear search of one fixed table.
 */
#include "Engine/Physics/LayerMask.h"

namespace Engine {

namespace {

constexpr std::string_view kLayerNames[LayerMask::kLayerCount] = {
    "Default", "Enemy", "Player", "Building", "Ground", "Props", "Grass",
};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots 7 to 31 of the table are empty views, so without this test an empty name would match
    // slot 7.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kLayerNames[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kLayerNames[layer]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names)
        mask |= LayerBit(NameToLayer(n));
    return mask;
}

} // namespace Engine
