/*
 * Draws all random values from one shared generator with a fixed starting seed, so each draw
 * shifts the ones after it.
 */
#include "Engine/Core/Random.h"

namespace Engine {

std::mt19937 Random::_engine{12345u};

void Random::InitState(std::uint32_t seed) {
    _engine.seed(seed);
}

std::mt19937& Random::Engine() {
    return _engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping rather than std::uniform_int_distribution, so sequences are the same on every library.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales a 32-bit draw down to 0..span-1: with span 6, a draw of 2147483648 gives 3.
    std::uint64_t r = (static_cast<std::uint64_t>(_engine()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

// The divisor is the largest draw, so 1 can come out as well as 0.
float Random::value() {
    return static_cast<float>(_engine() / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    // Points in the square's corners are thrown away to keep the spread even, so the number of
    // draws varies.
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

} // namespace Engine
