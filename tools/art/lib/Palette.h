#pragma once
// The one palette every generated sprite draws from, and the small deterministic random source the
// painters use for scatter (pebbles, cracks, grass blades): seeded by the sprite's name, so a sprite
// looks the same on every run.
#include <cstdint>
#include <string>

namespace Tools::Art {

namespace Ink {
inline const std::string Outline = "#232030"; // every outline
inline const std::string Shadow = "#000000";  // drawn with opacity
inline const std::string White = "#ffffff";
inline const std::string Gold = "#f2c230";
inline const std::string GoldDark = "#b07d12";
inline const std::string Gem = "#3fd8f2";
inline const std::string GemDark = "#1a8fb8";
inline const std::string GemLight = "#c8f6ff";
inline const std::string Life = "#ff4d5e";
inline const std::string LifeDark = "#b81d33";
inline const std::string Skin = "#f2c7a0";
inline const std::string SkinDark = "#d49a73";
inline const std::string Steel = "#8a94a6";
inline const std::string SteelDark = "#4b5263";
inline const std::string Gun = "#3a3f4d";
inline const std::string GunLight = "#6b7385";
inline const std::string Brass = "#e0b04a";
inline const std::string Smoke = "#d9dbe0";
inline const std::string Danger = "#ff3b3b";
inline const std::string Ok = "#53c653";
} // namespace Ink

// Mixes two "#rrggbb" colours; t = 0 gives a, 1 gives b.
std::string Mix(const std::string& a, const std::string& b, double t);
inline std::string Lighter(const std::string& c, double t) {
    return Mix(c, "#ffffff", t);
}
inline std::string Darker(const std::string& c, double t) {
    return Mix(c, "#000000", t);
}

class Rng {
public:
    explicit Rng(const std::string& seed);
    uint32_t Next();
    double Unit();                      // [0, 1)
    double Range(double lo, double hi); // [lo, hi)
    int Int(int lo, int hiExclusive);

private:
    uint64_t _s;
};

} // namespace Tools::Art
