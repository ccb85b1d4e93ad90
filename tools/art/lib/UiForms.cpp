// The art of the level's forms and screen layers: the lead's ring and finger, the win's light,
// multiplier dial and needle, key slots, the revive ring, the level banners, the kill-streak
// badges and a few icons. Same flat shapes and outline as the UI kit.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"
#include <cmath>
#include <vector>

namespace Tools::Art {

namespace {
const double kPi = 3.14159265358979;
const std::string kCream = "#fdf3e1";

// Needle angle a (degrees, 0 up, positive to the left) on a circle round (cx, cy).
Pt OnDial(double cx, double cy, double r, double a) {
    double t = a * kPi / 180;
    return {cx - r * std::sin(t), cy - r * std::cos(t)};
}

// Seven segments a..g of a digit in a cell of width s and height 2s.
void Digit(Svg& svg, char d, double x, double y, double s, const Paint& p) {
    static const char* segs[] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                 "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    struct Seg {
        double x1, y1, x2, y2;
    };
    auto seg = [](char c) -> Seg {
        switch (c) {
        case 'a':
            return {0, 0, 1, 0};
        case 'b':
            return {1, 0, 1, 1};
        case 'c':
            return {1, 1, 1, 2};
        case 'd':
            return {0, 2, 1, 2};
        case 'e':
            return {0, 1, 0, 2};
        case 'f':
            return {0, 0, 0, 1};
        default:
            return {0, 1, 1, 1};
        }
    };
    for (const char* c = segs[d - '0']; *c; ++c) {
        Seg g = seg(*c);
        svg.Line(x + g.x1 * s, y + g.y1 * s, x + g.x2 * s, y + g.y2 * s, p);
    }
}
} // namespace

std::string UiLeadRing() {
    Svg svg(200, 200);
    svg.Circle(100, 100, 88, Paint::Line(Ink::White, 10, 0.95));
    svg.Circle(100, 100, 96, Paint::Line(Ink::Outline, 4, 0.6));
    return svg.Str();
}

std::string UiFinger() {
    // The same hand as the tap hint, larger, its fingertip near the form's pivot (0.2, 0.9).
    return PointingHand(120, -30);
}

std::string UiLightRays() {
    Svg svg(400, 400);
    for (int i = 0; i < 12; ++i) {
        double a0 = (i * 30 - 6) * kPi / 180, a1 = (i * 30 + 6) * kPi / 180;
        svg.Polygon({{200, 200},
                     {200 + 200 * std::cos(a0), 200 + 200 * std::sin(a0)},
                     {200 + 200 * std::cos(a1), 200 + 200 * std::sin(a1)}},
                    Paint::Fill("#fff4b0", 0.55));
    }
    svg.Circle(200, 200, 70, Paint::Fill("#fff8d0", 0.5));
    return svg.Str();
}

std::string UiMultiplierDial() {
    // Bands of the needle angle, left to right as drawn: x5 from 90 down to 33.5, x2 to -21, x6 to
    // -60, x3 to -90.
    struct Band {
        double from, to;
        std::string color;
    } bands[] = {{-90, -60, "#4aa3ff"}, {-60, -21, "#ff5a5a"}, {-21, 33.5, Ink::Ok}, {33.5, 90, "#ffb52e"}};
    Svg svg(600, 320);
    const double cx = 300, cy = 300, r = 280;
    for (auto& b : bands) {
        Pt p0 = OnDial(cx, cy, r, b.from), p1 = OnDial(cx, cy, r, b.to);
        svg.Path("M" + Num(cx) + " " + Num(cy) + " L" + Num(p0.x) + " " + Num(p0.y) + " A" + Num(r) + " " +
                     Num(r) + " 0 0 0 " + Num(p1.x) + " " + Num(p1.y) + " Z",
                 Paint::Both(b.color, Ink::Outline, 5));
    }
    svg.Circle(cx, cy, 40, Paint::Both(kCream, Ink::Outline, 5));
    return svg.Str();
}

std::string UiNeedle() {
    Svg svg(40, 200);
    svg.Polygon({{20, 0}, {34, 200}, {6, 200}}, Paint::Both(kCream, Ink::Outline, 4));
    return svg.Str();
}

std::string UiRing(int part) {
    if (part == 2) {
        Svg svg(60, 60);
        svg.Circle(30, 30, 24, Paint::Both(Ink::White, Ink::Outline, 5));
        return svg.Str();
    }
    Svg svg(300, 300);
    if (part == 0)
        svg.Circle(150, 150, 135, Paint::Line(Ink::White, 28, 0.18));
    else
        svg.Circle(150, 150, 135, Paint::Line("#ffb52e", 26));
    return svg.Str();
}

std::string UiKeySlot() {
    Svg svg(100, 100);
    svg.Circle(50, 50, 44, Paint::Fill(Ink::Shadow, 0.35));
    svg.Circle(50, 50, 44, Paint::Line(kCream, 4, 0.6));
    return svg.Str();
}

std::string UiBanner(const std::string& color) {
    Svg svg(680, 150);
    std::string dark = color == Ink::White ? "#c9c4d6" : Darker(color, 0.4);
    svg.Polygon({{10, 30}, {70, 30}, {50, 80}, {70, 130}, {10, 130}, {30, 80}}, Paint::Fill(dark));
    svg.Polygon({{610, 30}, {670, 30}, {650, 80}, {670, 130}, {610, 130}, {630, 80}}, Paint::Fill(dark));
    svg.Rect(50, 10, 580, 120, Paint::Both(color, Ink::Outline, 6), 20);
    return svg.Str();
}

std::string UiKillStreak(int n) {
    static const char* colors[] = {"#ffb52e", "#ff7a2e", "#ff4a4a", "#d43cff", "#4a7aff", "#2ec4c4"};
    Svg svg(240, 240);
    std::vector<Pt> star;
    for (int i = 0; i < 24; ++i) {
        double r = i % 2 == 0 ? 110 : 80, a = kPi * 2 * i / 24;
        star.push_back({120 + r * std::cos(a), 120 + r * std::sin(a)});
    }
    svg.Polygon(star, Paint::Both(colors[(n - 2) % 6], Ink::Outline, 6));
    const Paint w = Paint::Line(Ink::White, 16);
    svg.Line(58, 100, 98, 150, w);
    svg.Line(98, 100, 58, 150, w);
    Digit(svg, static_cast<char>('0' + n % 10), 128, 78, 44, w);
    return svg.Str();
}

std::string UiFormIcon(const std::string& what) {
    Svg svg(64, 64);
    if (what == "enemy") {
        svg.Circle(32, 34, 24, Paint::Both(Ink::Life, Ink::Outline, 4));
        svg.Rect(14, 26, 36, 10, Paint::Fill(Ink::Outline), 5);
        svg.Circle(24, 31, 3, Paint::Fill(Ink::White));
        svg.Circle(40, 31, 3, Paint::Fill(Ink::White));
    } else {
        svg.Path("M32 4 L56 12 L54 34 C52 48 42 56 32 60 C22 56 12 48 10 34 L8 12 Z",
                 Paint::Both("#6f9cff", Ink::Outline, 4));
        svg.Path("M32 12 L48 17 L47 33 C45 43 39 49 32 52 Z", Paint::Fill(Ink::White, 0.35));
    }
    return svg.Str();
}

} // namespace Tools::Art
