// Prop and effect painters: gems, life balls, shells, bullets, the golden key, chests, floor
// decals, debris, rings, bursts, smoke, the selection ring, the tap hint, pop-ups and view cones.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Tools::Art {

namespace {
const double kPi = 3.14159265358979;
const std::string& O() {
    return Ink::Outline;
}

std::vector<Pt> Star(double cx, double cy, double r1, double r2, int points, double turn = 0) {
    std::vector<Pt> v;
    for (int i = 0; i < points * 2; ++i) {
        double a = turn + i * kPi / points - kPi / 2;
        double r = i % 2 ? r2 : r1;
        v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return v;
}

void GemShape(Svg& svg, double cx, double cy, double s, double outline) {
    std::vector<Pt> outer{{cx - s, cy - s * 0.3},
                          {cx - s * 0.5, cy - s * 0.8},
                          {cx + s * 0.5, cy - s * 0.8},
                          {cx + s, cy - s * 0.3},
                          {cx, cy + s}};
    svg.Polygon(outer, Paint::Fill(Ink::Gem));
    svg.Polygon({{cx - s * 0.5, cy - s * 0.8}, {cx, cy - s * 0.3}, {cx - s, cy - s * 0.3}},
                Paint::Fill(Ink::GemLight));
    svg.Polygon({{cx + s * 0.5, cy - s * 0.8}, {cx + s, cy - s * 0.3}, {cx, cy - s * 0.3}},
                Paint::Fill(Ink::GemDark));
    svg.Polygon({{cx, cy - s * 0.3}, {cx + s, cy - s * 0.3}, {cx, cy + s}}, Paint::Fill(Ink::GemDark, 0.6));
    svg.Polygon(outer, Paint::Line(O(), outline));
}

void Heart(Svg& svg, double cx, double cy, double s, const Paint& p) {
    auto X = [&](double v) { return Num(cx + v * s); };
    auto Y = [&](double v) { return Num(cy + v * s); };
    svg.Path("M" + X(0) + " " + Y(0.9) + " C" + X(-1.1) + " " + Y(0.2) + " " + X(-0.9) + " " + Y(-0.8) + " " +
                 X(0) + " " + Y(-0.35) + " C" + X(0.9) + " " + Y(-0.8) + " " + X(1.1) + " " + Y(0.2) + " " +
                 X(0) + " " + Y(0.9) + " Z",
             p);
}

void KeyShape(Svg& svg, double x, double y, double s) {
    const Paint p = Paint::Both(Ink::Gold, O(), 2 * s);
    svg.Rect(x + 9 * s, y - 2.5 * s, 14 * s, 5 * s, p, 1.5 * s);
    svg.Rect(x + 18 * s, y + 1.5 * s, 3.5 * s, 5 * s, p, 0.8 * s);
    svg.Rect(x + 13 * s, y + 1.5 * s, 3.5 * s, 4 * s, p, 0.8 * s);
    svg.Circle(x + 5.5 * s, y, 5.5 * s, p);
    svg.Circle(x + 5.5 * s, y, 2 * s, Paint::Both(Ink::GoldDark, O(), 1.2 * s));
}
} // namespace

std::string GemSprite() {
    Svg svg(38, 38);
    GemShape(svg, 19, 20, 16, 2.5);
    return svg.Str();
}

std::string LifeBallSprite() {
    Svg svg(38, 38);
    svg.Circle(19, 19, 17, Paint::Fill("#6fff8a", 0.3));
    svg.Circle(19, 19, 14, Paint::Both("#3ccf5a", O(), 2.5));
    svg.Circle(19, 19, 10, Paint::Fill("#6fe884"));
    Heart(svg, 19, 19.5, 8, Paint::Fill(Ink::White));
    svg.Circle(13, 12, 2.5, Paint::Fill(Ink::White, 0.7));
    return svg.Str();
}

std::string ShellSprite(ShellKind kind) {
    switch (kind) {
    case ShellKind::Shotgun: {
        Svg svg(10, 20);
        svg.Rect(1, 1, 8, 13, Paint::Both("#d62839", "#6b1020", 1), 1.5);
        svg.Rect(1, 13, 8, 6, Paint::Both(Ink::Brass, "#7a5a14", 1), 1);
        return svg.Str();
    }
    case ShellKind::Rifle: {
        Svg svg(8, 20);
        svg.Path("M2 19 V6 L4 1 L6 6 V19 Z", Paint::Both(Ink::Brass, "#7a5a14", 1));
        svg.Rect(1.5, 16, 5, 3, Paint::Fill("#b3852a"));
        return svg.Str();
    }
    default: {
        Svg svg(8, 14);
        svg.Rect(1.5, 1, 5, 12, Paint::Both(Ink::Brass, "#7a5a14", 1), 1.5);
        svg.Rect(1.5, 10, 5, 3, Paint::Fill("#b3852a"));
        return svg.Str();
    }
    }
}

std::string BulletSprite(BulletKind kind) {
    auto tracer = [](int w, int h, const std::string& head, double tail) {
        Svg svg(w, h);
        double m = h / 2.0;
        svg.Polygon({{0, m}, {w * tail, m - h * 0.28}, {w * tail, m + h * 0.28}},
                    Paint::Fill("#fff4c2", 0.55));
        svg.Rect(w * tail - 1, 0.8, w * (1 - tail) + 0.2, h - 1.6, Paint::Both(head, "#a8660a", 1),
                 (h - 1.6) / 2);
        return svg.Str();
    };
    switch (kind) {
    case BulletKind::Pistol:
        return tracer(24, 8, "#ffb627", 0.5);
    case BulletKind::Smg:
        return tracer(20, 6, "#ff9a27", 0.5);
    case BulletKind::Rifle:
        return tracer(32, 6, "#ffe27a", 0.6);
    case BulletKind::Sniper: {
        Svg svg(48, 6);
        svg.Rect(0, 1.5, 40, 3, Paint::Fill("#ffffff", 0.6), 1.5);
        svg.Rect(30, 0.5, 17.5, 5, Paint::Both("#fffbe8", "#ffb627", 1), 2.5);
        return svg.Str();
    }
    case BulletKind::Pellet: {
        Svg svg(10, 10);
        svg.Circle(5, 5, 4.8, Paint::Fill("#ffd166", 0.45));
        svg.Circle(5, 5, 3.2, Paint::Both("#fff0b0", "#d08a14", 1));
        return svg.Str();
    }
    case BulletKind::Training: {
        Svg svg(8, 8);
        svg.Circle(4, 4, 3, Paint::Both("#b8bec8", "#5a6070", 1));
        return svg.Str();
    }
    }
    return Svg(1, 1).Str();
}

std::string GoldenKey() {
    Svg svg(26, 26);
    svg.Circle(13, 13, 12.5, Paint::Fill(Ink::Gold, 0.25));
    KeyShape(svg, 1.5, 12, 1.0);
    return svg.Str();
}

std::string ChestFront(bool life) {
    Svg svg(96, 96);
    const std::string body = life ? "#3caa5a" : "#7d4fc2";
    const std::string trim = life ? "#e8f5e0" : Ink::Gold;
    svg.Rect(10, 14, 80, 76, Paint::Fill(Ink::Shadow, 0.25), 10);
    svg.Rect(6, 8, 84, 76, Paint::Both(body, O(), 4), 10);
    svg.Rect(6, 8, 84, 30, Paint::Both(Lighter(body, 0.15), O(), 4), 10);
    svg.Rect(6, 36, 84, 8, Paint::Both(trim, O(), 3));
    if (!life) // gems peeking out under the lid
        for (int k = 0; k < 3; ++k)
            GemShape(svg, 33 + k * 15, 36, 7, 1.5);
    for (double x : {18.0, 78.0})
        svg.Rect(x - 5, 8, 10, 76, Paint::Both(trim, O(), 3));
    if (life) {
        svg.Rect(36, 48, 24, 24, Paint::Both(Ink::White, O(), 3), 4);
        svg.Rect(45, 51, 6, 18, Paint::Fill("#e01e37"), 1);
        svg.Rect(39, 57, 18, 6, Paint::Fill("#e01e37"), 1);
    } else {
        svg.Rect(38, 46, 20, 22, Paint::Both(trim, O(), 3), 4);
        svg.Circle(48, 55, 3, Paint::Fill(O()));
    }
    return svg.Str();
}

std::string ChestProgress() {
    Svg svg(128, 128);
    svg.Circle(64, 64, 58, Paint::Line(Ink::Outline, 7, 0.5));
    svg.Circle(64, 64, 58, Paint::Line("#7cff8a", 4));
    return svg.Str();
}

std::string ChestCircle() {
    Svg svg(128, 128);
    svg.RadialGradient("glow", {64, 64}, 62,
                       {{0, "#ffffff", 0.05}, {0.75, "#fff6c8", 0.35}, {1, "#fff6c8", 0}});
    svg.Circle(64, 64, 62, Paint::Fill("url(#glow)"));
    return svg.Str();
}

std::string ChestShiny() {
    Svg svg(32, 32);
    svg.Polygon(Star(16, 16, 15, 3, 4), Paint::Fill(Ink::White));
    svg.Circle(16, 16, 3, Paint::Fill("#fffbe0"));
    return svg.Str();
}

std::string ColorBlock(const std::string& color) {
    // Faded paint on the floor, calmer than anything the player picks up: flat (no bevel, no shine,
    // no shadow), a muted wash that lets the floor's own tone through (the one file lies on
    // concrete, grass and asphalt), a thin edge of its own hue, and soft corners so a turned one
    // does not read as a cut stone.
    Svg svg(64, 64);
    const std::string muted = Mix(color, "#8c8a84", 0.4);
    svg.Rect(5, 5, 54, 54, Paint::Both(muted, Darker(muted, 0.2), 1.5, 0.5), 13);
    return svg.Str();
}

std::string Debris() {
    Svg svg(128, 128);
    Rng rng("rubble");
    for (int k = 0; k < 12; ++k) {
        double cx = rng.Range(22, 106), cy = rng.Range(22, 106), r = rng.Range(5, 12);
        std::vector<Pt> rock;
        for (int j = 0; j < 5; ++j) {
            double a = j * 2 * kPi / 5 + rng.Range(-0.3, 0.3);
            rock.push_back(
                {cx + std::cos(a) * r * rng.Range(0.7, 1.1), cy + std::sin(a) * r * rng.Range(0.7, 1.1)});
        }
        svg.Polygon(rock, Paint::Both(Mix("#8c8276", "#6a625a", rng.Unit()), O(), 2.5));
    }
    for (int k = 0; k < 4; ++k) { // splinters
        double x = rng.Range(20, 100), y = rng.Range(20, 100), a = rng.Range(0, kPi);
        svg.Line(x, y, x + std::cos(a) * 20, y + std::sin(a) * 20, Paint::Line("#9a6a3a", 4));
    }
    return svg.Str();
}

// ---- effects ----

namespace {
// A crescent swoosh from a to b, bulging to the left of the way a -> b by width.
void Swoosh(Svg& svg, Pt a, Pt b, double width, const Paint& p) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    svg.Path("M" + Num(a.x) + " " + Num(a.y) + " Q" + Num(m.x + nx * width * 1.6) + " " +
                 Num(m.y + ny * width * 1.6) + " " + Num(b.x) + " " + Num(b.y) + " Q" +
                 Num(m.x + nx * width * 0.4) + " " + Num(m.y + ny * width * 0.4) + " " + Num(a.x) + " " +
                 Num(a.y) + " Z",
             p);
}

// A spike from radius r0 (base of half-width w) out to its tip at r1, along angle a.
std::vector<Pt> Spike(double c, double a, double r0, double r1, double w) {
    double ca = std::cos(a), sa = std::sin(a);
    return {{c + ca * r0 - sa * w, c + sa * r0 + ca * w},
            {c + ca * r1, c + sa * r1},
            {c + ca * r0 + sa * w, c + sa * r0 - ca * w}};
}
} // namespace

std::string EffectSprite(EffectKind kind) {
    Svg svg(64, 64);
    const double c = 32;
    switch (kind) {
    case EffectKind::Kill: {
        // A red strike burst cut through by a long swoosh and a shorter cross-cut, sparks flying.
        Rng rng("kill");
        std::vector<Pt> burst;
        for (int k = 0; k < 18; ++k) {
            double a = k * kPi / 9 + rng.Range(-0.08, 0.08),
                   r = k % 2 ? rng.Range(11, 15) : rng.Range(23, 31);
            burst.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
        }
        svg.Polygon(burst, Paint::Both("#ff3b3b", "#7a0d1a", 2));
        svg.Polygon(Star(c, c, 15, 8, 7, 0.2), Paint::Fill("#ffb627"));
        Swoosh(svg, {4, 56}, {60, 4}, 15, Paint::Both(Ink::White, O(), 2.2));
        Swoosh(svg, {16, 8}, {48, 58}, 9, Paint::Both(Ink::White, O(), 2));
        for (double a : {-0.5, 0.9, 2.4, 3.6, 5.0})
            svg.Polygon(Spike(c, a, 19, 30, 1.6), Paint::Fill("#fff2a8"));
        break;
    }
    case EffectKind::Hurt: {
        // Comic impact marks pointing in at the hit, the middle left clear for the player.
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4 + kPi / 8;
            svg.Polygon(Spike(c, a, k % 2 ? 26 : 30, 11, 5.5), Paint::Both("#ff4d5e", "#7a0d1a", 2));
        }
        for (int k = 0; k < 4; ++k) {
            double a = k * kPi / 2;
            svg.Circle(c + std::cos(a) * 24, c + std::sin(a) * 24, 2.5,
                       Paint::Both("#ff4d5e", "#7a0d1a", 1.2));
        }
        break;
    }
    case EffectKind::Appear: {
        // A flare of light where the player steps in: a soft glow, rays and a bright star.
        svg.RadialGradient("g", {c, c}, c, {{0, "#ffffff", 0.9}, {0.5, "#bff4ff", 0.5}, {1, "#bff4ff", 0}});
        svg.Circle(c, c, c, Paint::Fill("url(#g)"));
        for (int k = 0; k < 12; ++k) {
            double a = k * kPi / 6;
            svg.Polygon(Spike(c, a, 9, k % 2 ? 24 : 31, 2.6), Paint::Both(Ink::White, "#3fb7d9", 1.2));
        }
        svg.Polygon(Star(c, c, 15, 4, 4), Paint::Both(Ink::White, "#3fb7d9", 1.5));
        break;
    }
    case EffectKind::ChestOpen: {
        // Gems and gold glints bursting out of the opened chest.
        svg.RadialGradient("g", {c, c}, c, {{0, "#fff6c8", 0.7}, {0.6, Ink::Gold, 0.3}, {1, Ink::Gold, 0}});
        svg.Circle(c, c, c, Paint::Fill("url(#g)"));
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5 - kPi / 2, b = a + kPi / 5;
            GemShape(svg, c + std::cos(a) * 21, c + std::sin(a) * 21, 5.5, 1.3);
            svg.Polygon(Star(c + std::cos(b) * 22, c + std::sin(b) * 22, 6.5, 1.8, 4),
                        Paint::Both(Ink::Gold, Ink::GoldDark, 0.8));
        }
        svg.Polygon(Star(c, c, 10, 2.8, 4), Paint::Fill(Ink::White));
        break;
    }
    case EffectKind::Trap: {
        // A warning sign: something went off here.
        svg.Polygon({{c, 6}, {60, 56}, {4, 56}}, Paint::Both("#ff9f1c", O(), 4));
        svg.Rect(c - 3.5, 21, 7, 20, Paint::Fill(O()), 3.5);
        svg.Circle(c, 48, 3.8, Paint::Fill(O()));
        break;
    }
    case EffectKind::Frost: {
        // A six-armed snowflake over an icy haze.
        svg.Circle(c, c, 30, Paint::Fill("#8fdcff", 0.3));
        for (int pass = 0; pass < 2; ++pass) {
            const Paint p = pass ? Paint::Line("#e8fbff", 3.5) : Paint::Line("#1a6fa8", 7);
            for (int k = 0; k < 6; ++k) {
                double a = k * kPi / 3 - kPi / 2;
                Pt tip{c + std::cos(a) * 27, c + std::sin(a) * 27},
                    fork{c + std::cos(a) * 16, c + std::sin(a) * 16};
                svg.Line(c, c, tip.x, tip.y, p);
                for (double side : {-1.0, 1.0}) {
                    double b = a + side * kPi / 4;
                    svg.Line(fork.x, fork.y, fork.x + std::cos(b) * 8, fork.y + std::sin(b) * 8, p);
                }
            }
        }
        svg.Circle(c, c, 5, Paint::Both("#e8fbff", "#1a6fa8", 2));
        break;
    }
    case EffectKind::KeyTaken: {
        // A gold keyhole badge with short glints around it.
        for (int k = 0; k < 12; ++k)
            svg.Polygon(Spike(c, k * kPi / 6, 20, k % 2 ? 27 : 31, 2.4), Paint::Fill(Ink::Gold));
        svg.Circle(c, c, 17, Paint::Both(Ink::Gold, O(), 3));
        svg.Circle(c, c - 4, 5.5, Paint::Fill(O()));
        svg.Polygon({{c - 3, c - 2}, {c + 3, c - 2}, {c + 5, c + 10}, {c - 5, c + 10}}, Paint::Fill(O()));
        break;
    }
    }
    return svg.Str();
}

std::string BloodSplat() {
    Svg svg(48, 48);
    Rng rng("blood");
    std::vector<Pt> blob;
    for (int k = 0; k < 12; ++k) {
        double a = k * 2 * kPi / 12, r = k % 2 ? rng.Range(9, 13) : rng.Range(15, 21);
        blob.push_back({24 + std::cos(a) * r, 24 + std::sin(a) * r});
    }
    svg.Polygon(blob, Paint::Fill("#8c0f1f"));
    for (int k = 0; k < 5; ++k)
        svg.Circle(rng.Range(4, 44), rng.Range(4, 44), rng.Range(1.5, 3), Paint::Fill("#8c0f1f"));
    svg.Circle(20, 20, 4, Paint::Fill("#c0283a"));
    return svg.Str();
}

std::string Explosion() {
    Svg svg(96, 96);
    svg.Polygon(Star(48, 48, 47, 28, 11), Paint::Fill("#ff7b00"));
    svg.Polygon(Star(48, 48, 33, 18, 9, 0.3), Paint::Fill("#ffd166"));
    svg.Circle(48, 48, 12, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string SparkleIcon(const std::string& what, int size) {
    Svg svg(size, size);
    const double c = size / 2.0;
    std::string glow = what == "gem" ? Ink::Gem : what == "life" ? "#6fff8a" : Ink::Gold;
    svg.Circle(c, c, c * 0.95, Paint::Fill(glow, 0.3));
    if (what == "gem")
        GemShape(svg, c, c, size * 0.3, 2);
    else if (what == "life")
        Heart(svg, c, c, size * 0.28, Paint::Both("#3ccf5a", O(), 2));
    else
        KeyShape(svg, c - size * 0.45, c, size / 26.0);
    svg.Polygon(Star(size * 0.8, size * 0.2, size * 0.14, size * 0.035, 4), Paint::Fill(Ink::White));
    return svg.Str();
}

std::string MuzzleFlash() {
    // A flame star at the muzzle (left middle), its longest tongue shooting right.
    Svg svg(32, 24);
    auto flame = [](double scale) {
        static const double r[] = {1.0, 0.42, 0.6, 0.36, 0.42, 0.3, 0.42, 0.36, 0.6, 0.42};
        std::vector<Pt> v;
        for (int i = 0; i < 10; ++i) {
            double a = i * kPi / 5;
            v.push_back({9 + std::cos(a) * r[i] * 22 * scale, 12 + std::sin(a) * r[i] * 22 * scale * 0.95});
        }
        return v;
    };
    svg.Polygon(flame(1.0), Paint::Both("#ff7b00", "#a33a00", 1.2));
    svg.Polygon(flame(0.72), Paint::Fill("#ffd23f"));
    svg.Ellipse(10, 12, 5.5, 4, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string SmokePuff(SmokeKind kind) {
    // Layered puffs: a dark rim round the whole cloud so it holds on light floors, a grey body and
    // light tops so it holds on dark ones. A shot's puff trails off in a row, a hit's dust is a
    // warmer spread of small puffs, a breaking wall's cloud one big round billow.
    struct Puff {
        double x, y, r; // in half-sizes of the canvas, from its centre
    };
    std::vector<Puff> layout;
    int size = 64;
    std::string rimInk = "#6b7180", body = "#b9bec8", top = "#e6e8ed";
    switch (kind) {
    case SmokeKind::Shot:
        size = 40;
        layout = {{-0.55, 0.1, 0.3}, {-0.1, -0.08, 0.38}, {0.4, 0.06, 0.46}, {0.1, 0.4, 0.3}};
        break;
    case SmokeKind::Dust:
        size = 48;
        rimInk = "#6e665b", body = "#c7bfb2", top = "#eee9e1";
        layout = {
            {-0.45, 0.3, 0.32}, {0.05, 0.42, 0.3}, {0.5, 0.25, 0.3}, {-0.3, -0.2, 0.34}, {0.3, -0.25, 0.3}};
        break;
    case SmokeKind::Cloud:
        layout = {{0, 0.08, 0.5},      {-0.42, 0.16, 0.38}, {0.42, 0.2, 0.4},
                  {-0.18, -0.36, 0.4}, {0.26, -0.3, 0.36},  {0.04, 0.46, 0.36}};
        break;
    }
    Svg svg(size, size);
    Rng rng("smoke" + std::to_string(size));
    const double c = size / 2.0;
    std::vector<Puff> puffs;
    for (Puff p : layout)
        puffs.push_back({c + (p.x + rng.Range(-0.05, 0.05)) * c, c + (p.y + rng.Range(-0.05, 0.05)) * c,
                         p.r * c * rng.Range(0.92, 1.05)});
    const double rim = size * 0.045;
    for (const Puff& p : puffs)
        svg.Circle(p.x, p.y, p.r + rim, Paint::Fill(rimInk));
    for (const Puff& p : puffs)
        svg.Circle(p.x, p.y, p.r, Paint::Fill(body));
    for (const Puff& p : puffs)
        svg.Circle(p.x - p.r * 0.2, p.y - p.r * 0.22, p.r * 0.62, Paint::Fill(top));
    return svg.Str();
}

std::string PhizBubble() {
    Svg svg(48, 48);
    svg.Path("M8 6 H40 Q46 6 46 12 V30 Q46 36 40 36 H22 L12 46 L14 36 H8 Q2 36 2 30 V12 Q2 6 8 6 Z",
             Paint::Both(Ink::White, O(), 3));
    svg.Path("M18 16 Q18 10 24 10 Q30 10 30 15 Q30 19 25 21 L24.5 24", Paint::Line(Ink::Danger, 4.5));
    svg.Circle(24.5, 30, 2.8, Paint::Fill(Ink::Danger));
    return svg.Str();
}

std::string PromptArrow() {
    // Points down in the image: the pointer is turned by the direction's angle plus 90 degrees.
    Svg svg(51, 51);
    svg.Polygon({{25.5, 47}, {5, 13}, {25.5, 22}, {46, 13}}, Paint::Both(Ink::Danger, Ink::White, 4));
    return svg.Str();
}

std::string SelectRing() {
    Svg svg(102, 102);
    svg.Circle(51, 51, 42, Paint::Line(Ink::Danger, 5));
    for (int k = 0; k < 4; ++k) {
        double a = k * kPi / 2 + kPi / 4;
        svg.Line(51 + std::cos(a) * 47, 51 + std::sin(a) * 47, 51 + std::cos(a) * 36, 51 + std::sin(a) * 36,
                 Paint::Line(Ink::Danger, 6));
    }
    return svg.Str();
}

std::string PointingHand(int size, double turn) {
    // Drawn upright on an 80-unit frame (index finger up, tip at the top middle), then scaled to
    // the canvas and turned about its centre: the back of a right hand, thumb out to the left,
    // the other three fingers curled into knuckles on the right, a cuff at the wrist.
    Svg svg(size, size);
    const double k = size / 80.0;
    const Paint skin = Paint::Both(Ink::White, O(), 3.2);
    // Shrunk a little about the fingertip (38, 3) so the turned wrist stays on the canvas.
    svg.BeginGroup(Rotate(turn, size / 2.0, size / 2.0) + " " + Scale(k) + " " + Translate(4.56, 0.36) + " " +
                   Scale(0.88));
    svg.Rect(20, 67, 34, 11, Paint::Both("#3a86ff", O(), 3.2), 3);
    svg.BeginGroup(Rotate(55, 30, 52));
    svg.Rect(6, 46, 28, 13, skin, 6.5); // the thumb
    svg.EndGroup();
    svg.Rect(30, 3, 16, 46, skin, 8); // the index finger
    svg.Rect(22, 36, 36, 34, skin, 12);
    for (int f = 0; f < 3; ++f) // curled fingers
        svg.Rect(40, 36 + f * 10, 21, 11, skin, 5.5);
    svg.Line(34, 10, 42, 10, Paint::Line("#d8dce6", 2.4)); // the nail
    svg.EndGroup();
    return svg.Str();
}

std::string HintFinger() {
    // A hand from the lower right, index finger pointing to the upper left corner (the tap point).
    return PointingHand(80, -45);
}

std::string HintArea() {
    Svg svg(128, 128);
    svg.RadialGradient("h", {64, 64}, 62, {{0, "#ffffff", 0.5}, {0.7, "#ffffff", 0.25}, {1, "#ffffff", 0}});
    svg.Circle(64, 64, 62, Paint::Fill("url(#h)"));
    svg.Circle(64, 64, 40, Paint::Line(Ink::White, 5, 0.9));
    return svg.Str();
}

std::string FovCone(double degrees, int width, int height) {
    // Apex at the middle of the left edge, opening to the right; the far edge is an arc of the
    // canvas width, fading outwards.
    Svg svg(width, height);
    const double h = height / 2.0, r = width, a = degrees / 2 * kPi / 180;
    svg.RadialGradient("cone", {0, h}, r, {{0, "#ffffff", 0.9}, {0.7, "#ffffff", 0.5}, {1, "#ffffff", 0.05}});
    svg.Path("M0 " + Num(h) + " L" + Num(r * std::cos(a)) + " " + Num(h - r * std::sin(a)) + " A" + Num(r) +
                 " " + Num(r) + " 0 0 1 " + Num(r * std::cos(a)) + " " + Num(h + r * std::sin(a)) + " Z",
             Paint::Fill("url(#cone)"));
    return svg.Str();
}

} // namespace Tools::Art
