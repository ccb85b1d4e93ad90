// Prop and effect painters: gems, life balls, shells, bullets, the golden key, chests, floor
// decals, debris, rings, bursts, smoke, the selection ring, the tap hint, pop-ups and view cones.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"
#include <cmath>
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
    Svg svg(64, 64);
    Rng rng("colorblock" + color);
    // A worn rug square with a soft edge, slightly rotated by its own weave.
    svg.Rect(4, 4, 56, 56, Paint::Fill(color, 0.35), 10);
    svg.Rect(9, 9, 46, 46, Paint::Fill(color, 0.5), 7);
    for (int k = 0; k < 3; ++k)
        svg.Line(14, 20 + k * 12, 50, 20 + k * 12, Paint::Line(Lighter(color, 0.3), 2, 0.4));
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

std::string RingEffect(int size, const std::string& color, RingStyle style) {
    Svg svg(size, size);
    const double c = size / 2.0, r = size * 0.38;
    switch (style) {
    case RingStyle::Glow:
        svg.RadialGradient("g", {c, c}, c, {{0.5, color, 0}, {0.8, color, 0.8}, {1, color, 0}});
        svg.Circle(c, c, c, Paint::Fill("url(#g)"));
        break;
    case RingStyle::Sparkle:
        svg.Circle(c, c, r, Paint::Line(color, size * 0.07));
        for (int k = 0; k < 6; ++k) {
            double a = k * kPi / 3;
            svg.Polygon(Star(c + std::cos(a) * r, c + std::sin(a) * r, size * 0.11, size * 0.03, 4),
                        Paint::Fill(Ink::White));
        }
        break;
    case RingStyle::Burst:
        svg.Polygon(Star(c, c, c * 0.98, r * 0.9, 10), Paint::Fill(color, 0.8));
        svg.Circle(c, c, r * 0.75, Paint::Fill(Lighter(color, 0.5)));
        break;
    case RingStyle::Slash:
        svg.Circle(c, c, r, Paint::Line(color, size * 0.09));
        svg.Line(size * 0.15, size * 0.85, size * 0.85, size * 0.15, Paint::Line(Ink::White, size * 0.1));
        svg.Line(size * 0.15, size * 0.85, size * 0.85, size * 0.15, Paint::Line(color, size * 0.03));
        break;
    default:
        svg.Circle(c, c, r, Paint::Line(color, size * 0.08));
        svg.Circle(c, c, r * 0.8, Paint::Fill(color, 0.2));
        break;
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
    Svg svg(32, 24);
    svg.Polygon({{0, 12}, {12, 2}, {14, 8}, {32, 12}, {14, 16}, {12, 22}}, Paint::Fill("#ffd166"));
    svg.Polygon({{2, 12}, {12, 7}, {22, 12}, {12, 17}}, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string SmokePuff(int size, double alpha) {
    Svg svg(size, size);
    const double c = size / 2.0;
    svg.Circle(c, c, c * 0.9, Paint::Fill(Ink::Smoke, alpha));
    svg.Circle(c * 0.8, c * 0.8, c * 0.55, Paint::Fill(Ink::White, alpha * 0.8));
    svg.Circle(c * 1.2, c * 1.15, c * 0.45, Paint::Fill(Ink::White, alpha * 0.6));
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

std::string HintFinger() {
    // A hand from the lower right, index finger pointing to the upper left corner (the tap point).
    Svg svg(80, 80);
    svg.BeginGroup(Rotate(-45, 40, 40));
    svg.Rect(33, 2, 14, 40, Paint::Both(Ink::White, O(), 3.5), 7);
    svg.Rect(22, 34, 38, 36, Paint::Both(Ink::White, O(), 3.5), 12);
    svg.Line(47, 42, 58, 42, Paint::Line(O(), 2.5));
    svg.Line(47, 52, 58, 52, Paint::Line(O(), 2.5));
    svg.EndGroup();
    return svg.Str();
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
