// The UI kit: panels, buttons in their states, icons, the progress bar, the lucky wheel, the
// treasure chest, settings toggles and arrows. Flat shapes with the same outline as the world art.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"
#include <cmath>
#include <utility>
#include <vector>

namespace Tools::Art {

namespace {
const double kPi = 3.14159265358979;
const std::string kPanel = "#fdf3e1";
const std::string kPanelDark = "#2f2b45";
} // namespace

// The shadow spans y 12 to 250 and the panel over it y 4 to 244. Half of the 6-wide outline takes
// the panel to 247, so a 3-unit strip of shadow shows below it. The light band goes on last, inset
// far enough to stay clear of the outline.
std::string UiPanel(bool dark) {
    Svg svg(256, 256);
    const std::string c = dark ? kPanelDark : kPanel;
    svg.Rect(6, 12, 244, 238, Paint::Fill(Ink::Shadow, 0.3), 28);
    svg.Rect(4, 4, 248, 240, Paint::Both(c, Ink::Outline, 6), 28);
    svg.Rect(14, 14, 228, 20, Paint::Fill(Lighter(c, 0.35), 0.6), 10);
    return svg.Str();
}

// A fixed base at y 12 to 92 carries a movable face. Raised, the face runs from 4 to 4 + 78 = 82
// and leaves a 10-unit lip of the base below; pressed, it runs from 10 to 10 + 84 = 94 and hides
// the base. Only Pressed moves the face, so a disabled button keeps the raised shape.
std::string UiButton(const std::string& color, ButtonState state) {
    Svg svg(240, 96);
    std::string c = state == ButtonState::Disabled ? "#9aa0a8" : color;
    double drop = state == ButtonState::Pressed ? 2 : 8;
    double top = state == ButtonState::Pressed ? 10 : 4;
    // Must come before the base and the face take their colours from c, so that both dim together.
    if (state == ButtonState::Pressed) c = Darker(c, 0.12);
    svg.Rect(4, 12, 232, 80, Paint::Fill(Darker(c, 0.35)), 24);
    svg.Rect(4, top, 232, 80 - drop + 6, Paint::Both(c, Ink::Outline, 5), 24);
    // The gloss is placed from top, so it sinks with the face.
    svg.Rect(18, top + 8, 204, 16, Paint::Fill(Ink::White, state == ButtonState::Disabled ? 0.15 : 0.3), 8);
    return svg.Str();
}

// Shapes are painted in call order on one 64 by 64 canvas, so a later shape covers an earlier one
// and swapping calls within a branch can change the icon.
std::string UiIcon(const std::string& what) {
    Svg svg(64, 64);
    const Paint o = Paint::Line(Ink::Outline, 4);
    if (what == "gem") {
        std::vector<Pt> outer{{6, 24}, {18, 10}, {46, 10}, {58, 24}, {32, 56}};
        svg.Polygon(outer, Paint::Both(Ink::Gem, Ink::Outline, 4));
        svg.Polygon({{18, 10}, {32, 24}, {6, 24}}, Paint::Fill(Ink::GemLight));
        svg.Polygon({{46, 10}, {58, 24}, {32, 24}}, Paint::Fill(Ink::GemDark));
        svg.Polygon({{32, 24}, {58, 24}, {32, 56}}, Paint::Fill(Ink::GemDark, 0.6));
        // The facets share corners with the gem's edge and paint over the inner half of its
        // outline; this second pass puts the line back on top.
        svg.Polygon(outer, o);
    } else if (what == "ticket") {
        // Sweep flag 0 makes both arcs bulge inward: the right one goes from (58, 26) to (58, 38)
        // through (52, 32), which cuts the notch. Flag 1 would give a bump instead.
        svg.Path("M6 16 H58 V26 A6 6 0 0 0 58 38 V48 H6 V38 A6 6 0 0 0 6 26 Z",
                 Paint::Both("#ff9f1c", Ink::Outline, 4));
        svg.Line(22, 18, 22, 46, Paint::Line(Ink::Outline, 2.5));
        svg.Circle(40, 32, 7, Paint::Fill(Ink::White));
    } else if (what == "key") {
        svg.Rect(26, 28, 32, 9, Paint::Both(Ink::Gold, Ink::Outline, 4), 3);
        svg.Rect(46, 34, 7, 12, Paint::Both(Ink::Gold, Ink::Outline, 3), 2);
        // Drawn after the shaft to cover its left end: the shaft starts at x 26 and this circle
        // reaches 31.
        svg.Circle(18, 32, 13, Paint::Both(Ink::Gold, Ink::Outline, 4));
        svg.Circle(18, 32, 5, Paint::Both(Ink::GoldDark, Ink::Outline, 2.5));
    } else if (what == "heart") {
        svg.Path("M32 56 C10 40 4 28 10 18 C16 8 28 10 32 20 C36 10 48 8 54 18 C60 28 54 40 32 56 Z",
                 Paint::Both(Ink::Life, Ink::Outline, 4));
    } else if (what == "sound") {
        svg.Polygon({{8, 24}, {20, 24}, {34, 10}, {34, 54}, {20, 40}, {8, 40}},
                    Paint::Both(Ink::White, Ink::Outline, 4));
        svg.Path("M42 22 Q50 32 42 42", Paint::Line(Ink::Outline, 4));
        svg.Path("M48 14 Q62 32 48 50", Paint::Line(Ink::Outline, 4));
    } else if (what == "music") {
        svg.Rect(24, 10, 6, 36, Paint::Fill(Ink::Outline));
        svg.Polygon({{24, 10}, {54, 4}, {54, 14}, {24, 20}}, Paint::Fill(Ink::Outline));
        svg.Rect(48, 8, 6, 34, Paint::Fill(Ink::Outline));
        // The heads come last to cover the feet of the stems. Each head's right edge meets that of
        // its stem: 20 + 10 = 24 + 6 = 30.
        svg.Ellipse(20, 48, 10, 8, Paint::Both(Ink::White, Ink::Outline, 4));
        svg.Ellipse(44, 44, 10, 8, Paint::Both(Ink::White, Ink::Outline, 4));
    } else if (what == "effects") {
        std::vector<Pt> star;
        // Ten points 36 degrees apart, even ones at radius 26 and odd ones at 11, make a
        // five-pointed star. Taking off a quarter turn puts the first at (32, 33 - 26 = 7),
        // straight up, because y grows downward.
        for (int i = 0; i < 10; ++i) {
            double a = i * kPi / 5 - kPi / 2, r = i % 2 ? 11 : 26;
            star.push_back({32 + std::cos(a) * r, 33 + std::sin(a) * r});
        }
        svg.Polygon(star, Paint::Both("#ffd166", Ink::Outline, 4));
    } else if (what == "blood") {
        svg.Path("M32 6 C40 22 50 32 50 42 A18 18 0 0 1 14 42 C14 32 24 22 32 6 Z",
                 Paint::Both("#d62839", Ink::Outline, 4));
        svg.Ellipse(25, 42, 4, 7, Paint::Fill(Ink::White, 0.5));
    } else if (what == "settings") {
        // A cog: eight square teeth on a ring, and a hole through which the button shows.
        std::string d;
        // A tooth is four points around its middle angle: root at 21, two tips at 29, root at 21.
        // Teeth are about 0.785 radians apart and 0.6 wide at the root, so a gap of 0.185 is left
        // between them. Growing angles run clockwise on screen, and the direction of the hole
        // depends on that.
        for (int i = 0; i < 8; ++i)
            for (auto [da, r] : {std::pair{-0.3, 21.0}, {-0.2, 29.0}, {0.2, 29.0}, {0.3, 21.0}}) {
                double a = i * kPi / 4 + da;
                d += (d.empty() ? "M" : " L") + Num(32 + std::cos(a) * r) + " " + Num(32 + std::sin(a) * r);
            }
        // The hole runs the other way round, so the non-zero fill leaves it empty.
        d += " Z M32 23 A9 9 0 0 0 32 41 A9 9 0 0 0 32 23 Z";
        svg.Path(d, Paint::Both("#9aa6b8", Ink::Outline, 4));
        svg.Circle(32, 32, 15, Paint::Line("#dfe5ee", 3));
    } else if (what == "close") {
        svg.Circle(32, 32, 26, Paint::Both("#e63946", Ink::Outline, 4));
        svg.Line(22, 22, 42, 42, Paint::Line(Ink::White, 6));
        svg.Line(42, 22, 22, 42, Paint::Line(Ink::White, 6));
    } else if (what == "lock") {
        svg.Path("M20 30 V22 A12 12 0 0 1 44 22 V30", Paint::Line(Ink::Outline, 6));
        // The body hides the open ends of the shackle, whose legs run down to y 30 while the body
        // begins at 28.
        svg.Rect(14, 28, 36, 28, Paint::Both(Ink::Gold, Ink::Outline, 4), 6);
        svg.Circle(32, 40, 4, Paint::Fill(Ink::Outline));
    } else if (what == "ad") {
        svg.Rect(6, 14, 52, 36, Paint::Both("#8e44ad", Ink::Outline, 4), 8);
        svg.Polygon({{26, 22}, {42, 32}, {26, 42}}, Paint::Fill(Ink::White));
    } else if (what == "skin") {
        svg.Path("M18 12 L26 8 Q32 14 38 8 L46 12 L58 24 L50 32 L46 28 V56 H18 V28 L14 32 L6 24 Z",
                 Paint::Both("#3a86ff", Ink::Outline, 4));
    } else if (what == "home") {
        svg.Polygon({{8, 32}, {32, 10}, {56, 32}, {50, 32}, {50, 56}, {14, 56}, {14, 32}},
                    Paint::Both("#f4a261", Ink::Outline, 4));
        svg.Rect(26, 38, 12, 18, Paint::Fill(Ink::Outline));
    } else if (what == "clock") {
        svg.Circle(32, 32, 26, Paint::Both(Ink::White, Ink::Outline, 4));
        svg.Line(32, 32, 32, 16, Paint::Line(Ink::Outline, 4));
        svg.Line(32, 32, 44, 38, Paint::Line(Ink::Outline, 4));
    } else {
        // An unknown name is not an error: it gives a plain steel disc, so a misspelt one shows
        // only in the picture.
        svg.Circle(32, 32, 26, Paint::Both(Ink::Steel, Ink::Outline, 4));
    }
    return svg.Str();
}

// Both pieces use the same 400 by 40 canvas, so they line up when one is laid over the other.
std::string UiProgress(bool fill) {
    Svg svg(400, 40);
    if (fill) {
        svg.Rect(0, 0, 400, 40, Paint::Fill(Ink::Ok), 20);
        svg.Rect(10, 6, 380, 10, Paint::Fill(Ink::White, 0.35), 5);
    } else {
        // Inset by 2, half the outline's width, so that the stroke ends at the canvas edge and is
        // not cut.
        svg.Rect(2, 2, 396, 36, Paint::Both("#3b3550", Ink::Outline, 4), 18);
    }
    return svg.Str();
}

std::string UiWheel() {
    // Eight slots of 45 degrees, slot 0 centred on the top, alternating colours.
    static const char* colors[] = {"#ef476f", "#ffd166", "#06d6a0", "#118ab2",
                                   "#ef476f", "#ffd166", "#06d6a0", "#118ab2"};
    Svg svg(512, 512);
    const double cx = 256, cy = 256, r = 236;
    svg.Circle(cx, cy + 8, r + 14, Paint::Fill(Ink::Shadow, 0.3));
    svg.Circle(cx, cy, r + 14, Paint::Both("#5a3e8c", Ink::Outline, 6));
    for (int i = 0; i < 8; ++i) {
        // Slot i is centred on i * 45 - 90 degrees: slot 0 spans -112.5 to -67.5, and later slots
        // follow clockwise.
        double a0 = (i * 45 - 22.5 - 90) * kPi / 180, a1 = (i * 45 + 22.5 - 90) * kPi / 180;
        svg.Path("M" + Num(cx) + " " + Num(cy) + " L" + Num(cx + r * std::cos(a0)) + " " +
                     Num(cy + r * std::sin(a0)) + " A" + Num(r) + " " + Num(r) + " 0 0 1 " +
                     Num(cx + r * std::cos(a1)) + " " + Num(cy + r * std::sin(a1)) + " Z",
                 Paint::Both(colors[i], Ink::Outline, 4));
    }
    // Lamp 0 sits at -112.5 degrees, the edge of slot 0, so the even, gold lamps mark the slot
    // borders and the odd, white ones the slot middles. Radius r + 7 = 243 is halfway across the
    // rim, which runs from 236 to 250.
    for (int i = 0; i < 16; ++i) {
        double a = (i * 22.5 - 90 - 22.5) * kPi / 180;
        svg.Circle(cx + (r + 7) * std::cos(a), cy + (r + 7) * std::sin(a), 5,
                   Paint::Fill(i % 2 ? Ink::White : Ink::Gold));
    }
    // Drawn last to cover the centre, where the eight slot tips and their outlines meet.
    svg.Circle(cx, cy, 44, Paint::Both(Ink::Gold, Ink::Outline, 6));
    return svg.Str();
}

std::string UiWheelPointer() {
    Svg svg(64, 80);
    svg.Path("M32 76 L8 28 A26 26 0 1 1 56 28 Z", Paint::Both(Ink::Danger, Ink::Outline, 5));
    svg.Circle(32, 26, 9, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string UiChest(bool open) {
    Svg svg(256, 224);
    const std::string body = "#b5651d", trim = Ink::Gold;
    svg.Ellipse(128, 206, 110, 14, Paint::Fill(Ink::Shadow, 0.3));
    svg.Rect(24, 100, 208, 104, Paint::Both(body, Ink::Outline, 6), 14);
    if (open) {
        svg.Ellipse(128, 102, 100, 18, Paint::Fill("#3b1f0a"));
        // Coins of radius 12 stand 24 apart, side by side from x 68 to 188, with the odd ones 8
        // higher.
        for (int k = 0; k < 5; ++k)
            svg.Circle(80 + k * 24, 98 - (k % 2) * 8, 12, Paint::Both(Ink::Gold, Ink::Outline, 3));
        svg.Path("M24 100 L40 20 H216 L232 100 Z", Paint::Both(Lighter(body, 0.12), Ink::Outline, 6));
        svg.Rect(40, 20, 176, 14, Paint::Fill(trim));
    } else {
        svg.Path("M24 104 V70 Q24 30 64 30 H192 Q232 30 232 70 V104 Z",
                 Paint::Both(Lighter(body, 0.12), Ink::Outline, 6));
        // The plate spans y 84 to 134, across the seam at 104 where the closed lid ends.
        svg.Rect(104, 84, 48, 50, Paint::Both(trim, Ink::Outline, 5), 8);
        svg.Circle(128, 104, 6, Paint::Fill(Ink::Outline));
    }
    svg.Rect(24, 130, 208, 14, Paint::Both(trim, Ink::Outline, 4));
    // The straps end at y 204, the bottom of the body, in both cases: 30 + 174 when closed,
    // starting at the top of the lid, and 100 + 104 when open, starting at the top of the body.
    for (double x : {50.0, 206.0})
        svg.Rect(x - 8, open ? 100 : 30, 16, open ? 104 : 174, Paint::Both(trim, Ink::Outline, 4));
    return svg.Str();
}

std::string UiToggle(bool on) {
    Svg svg(128, 64);
    svg.Rect(4, 6, 120, 52, Paint::Both(on ? Ink::Ok : "#9aa0a8", Ink::Outline, 5), 26);
    // The knob sits 30 units to either side of the middle, x 64.
    svg.Circle(on ? 94 : 34, 32, 20, Paint::Both(Ink::White, Ink::Outline, 4));
    return svg.Str();
}

std::string UiArrow(bool right) {
    Svg svg(64, 64);
    std::vector<Pt> pts{{18, 8}, {50, 32}, {18, 56}, {18, 42}, {8, 42}, {8, 22}, {18, 22}};
    // Mirrors about the middle of the 64-wide canvas: the tip at x 50 moves to 14.
    if (!right)
        for (auto& p : pts)
            p.x = 64 - p.x;
    svg.Polygon(pts, Paint::Both("#ffd166", Ink::Outline, 5));
    return svg.Str();
}

} // namespace Tools::Art
