#pragma once
// The game's one seedable random source. Int ranges exclude the upper bound, float ranges include it.
#include "Engine/Core/Vector2.h"
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static Vector2 insideUnitCircle();
    static std::mt19937& Engine();

private:
    static std::mt19937 _engine;
};

} // namespace Engine
