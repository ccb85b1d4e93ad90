/*
 * Blends hex colours channel by channel and turns a seed string into a repeatable number stream.
 * Unit, Range and Int each draw once from Next, so adding or reordering draws shifts the values
 * that follow.
 */
#include "tools/art/lib/Palette.h"
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Tools::Art {

static int Channel(const std::string& c, int i) {
    if (c.size() != 7 || c[0] != '#') throw std::invalid_argument("colour not #rrggbb: " + c);
    // For i = 1 this reads the two digits at offset 3.
    return std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16);
}

std::string Mix(const std::string& a, const std::string& b, double t) {
    char buf[8];
    int v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<int>(std::lround(Channel(a, i) + (Channel(b, i) - Channel(a, i)) * t));
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", v[0], v[1], v[2]);
    return buf;
}

Rng::Rng(const std::string& seed) : _s(1469598103934665603ull) {
    for (unsigned char ch : seed)
        _s = (_s ^ ch) * 1099511628211ull;
    // Xorshift maps zero to zero, so a zero state would yield only zeros.
    if (_s == 0) _s = 1;
}

uint32_t Rng::Next() {
    _s ^= _s << 13;
    _s ^= _s >> 7;
    _s ^= _s << 17;
    return static_cast<uint32_t>(_s >> 16);
}

double Rng::Unit() {
    return (Next() & 0xffffff) / 16777216.0;
}
double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Unit();
}
int Rng::Int(int lo, int hiExclusive) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiExclusive - lo));
}

} // namespace Tools::Art
