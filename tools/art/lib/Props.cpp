// Prop and effect painters: gems, life balls, shells, bullets, the golden key, chests, floor
// decals, debris, smoke, rings, bursts, the selection ring, the tap hint and the pop-up marks.
#include <cmath>
#include <vector>
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"

namespace Tools::Art {

namespace {
const double kPi = 3.14159265358979;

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
    // A cut gem: a crown over a pointed pavilion, two facets lit.
    std::vector<Pt> outer{{cx - s, cy - s * 0.3}, {cx - s * 0.5, cy - s * 0.8}, {cx + s * 0.5, cy - s * 0.8},
                          {cx + s, cy - s * 0.3}, {cx, cy + s}};
    svg.Polygon(outer, Paint::Both(Ink::Gem, Ink::Outline, outline));
    svg.Polygon({{cx - s * 0.5, cy - s * 0.8}, {cx, cy - s * 0.3}, {cx - s, cy - s * 0.3}}, Paint::Fill(Ink::GemLight));
    svg.Polygon({{cx + s * 0.5, cy - s * 0.8}, {cx + s, cy - s * 0.3}, {cx, cy - s * 0.3}}, Paint::Fill(Ink::GemDark));
    svg.Polygon({{cx, cy - s * 0.3}, {cx + s, cy - s * 0.3}, {cx, cy + s}}, Paint::Fill(Ink::GemDark, 0.6));
    svg.Polygon(outer, Paint::Line(Ink::Outline, outline));
}

void KeyShape(Svg& svg, double x, double y, double s) {
    // Bow on the left, shaft to the right, two bits below.
    const Paint p = Paint::Both(Ink::Gold, Ink::Outline, 2.5 * s);
    svg.Rect(x + 14 * s, y - 3.5 * s, 26 * s, 7 * s, p, 2 * s);
    svg.Rect(x + 30 * s, y + 2 * s, 5 * s, 8 * s, p, 1 * s);
    svg.Rect(x + 22 * s, y + 2 * s, 5 * s, 6 * s, p, 1 * s);
    svg.Circle(x + 9 * s, y, 9 * s, p);
    svg.Circle(x + 9 * s, y, 3.5 * s, Paint::Both(Ink::GoldDark, Ink::Outline, 2 * s));
    svg.Path("M" + Num(x + 4 * s) + " " + Num(y - 5 * s) + " Q" + Num(x + 9 * s) + " " + Num(y - 9 * s) + " " +
                 Num(x + 14 * s) + " " + Num(y - 5 * s),
             Paint::Line(Ink::White, 2 * s, 0.7));
}
} // namespace

std::string GemSprite() {
    Svg svg(32, 32);
    GemShape(svg, 16, 16, 13, 2.5);
    return svg.Str();
}

std::string LifeBallSprite() {
    Svg svg(32, 32);
    svg.Circle(16, 16, 13, Paint::Both(Ink::Life, Ink::Outline, 2.5));
    svg.Circle(16, 16, 9, Paint::Fill(Lighter(Ink::Life, 0.2)));
    svg.Rect(13.5, 9, 5, 14, Paint::Fill(Ink::White), 1.5);
    svg.Rect(9, 13.5, 14, 5, Paint::Fill(Ink::White), 1.5);
    svg.Circle(11, 10, 2.5, Paint::Fill(Ink::White, 0.6));
    return svg.Str();
}

std::string ShellSprite() {
    Svg svg(12, 6);
    svg.Rect(1, 1, 10, 4, Paint::Both(Ink::Brass, "#7a5a14", 1), 1);
    svg.Rect(8, 1, 3, 4, Paint::Fill("#b3852a"), 1);
    return svg.Str();
}

std::string BulletSprite(BulletKind kind) {
    switch (kind) {
    case BulletKind::Pellet: {
        Svg svg(12, 12);
        svg.Circle(6, 6, 4.5, Paint::Both("#ffe27a", "#a8660a", 1.5));
        return svg.Str();
    }
    case BulletKind::Sniper: {
        Svg svg(48, 8);
        svg.Rect(0, 2.5, 36, 3, Paint::Fill("#fff4c2", 0.6), 1.5);
        svg.Rect(30, 1, 16, 6, Paint::Both("#ffd54a", "#a8660a", 1.5), 3);
        return svg.Str();
    }
    case BulletKind::Rifle: {
        Svg svg(32, 8);
        svg.Rect(0, 2.5, 22, 3, Paint::Fill("#fff4c2", 0.55), 1.5);
        svg.Rect(18, 1, 12, 6, Paint::Both("#ffc93a", "#a8660a", 1.5), 3);
        return svg.Str();
    }
    default: {
        Svg svg(20, 8);
        svg.Rect(0, 2.5, 12, 3, Paint::Fill("#fff4c2", 0.5), 1.5);
        svg.Rect(9, 1, 10, 6, Paint::Both("#ffb627", "#a8660a", 1.5), 3);
        return svg.Str();
    }
    }
}

std::string GoldenKey() {
    Svg svg(48, 32);
    svg.Circle(24, 16, 15, Paint::Fill(Ink::Gold, 0.25));
    KeyShape(svg, 4, 14, 1.0);
    return svg.Str();
}

std::string ChestFront(bool life) {
    Svg svg(96, 96);
    const std::string body = life ? "#d94150" : "#7d4fc2";
    const std::string trim = life ? "#ffe0e4" : Ink::Gold;
    svg.Rect(10, 14, 80, 76, Paint::Fill(Ink::Shadow, 0.25), 10);
    svg.Rect(6, 8, 84, 76, Paint::Both(body, Ink::Outline, 4), 10);
    svg.Rect(6, 8, 84, 30, Paint::Both(Lighter(body, 0.15), Ink::Outline, 4), 10); // lid
    svg.Rect(6, 34, 84, 8, Paint::Both(trim, Ink::Outline, 3));
    for (double x : {20.0, 76.0}) svg.Rect(x - 5, 8, 10, 76, Paint::Both(trim, Ink::Outline, 3));
    svg.Rect(38, 30, 20, 22, Paint::Both(trim, Ink::Outline, 3), 4); // lock
    if (life) {
        svg.Rect(45.5, 35, 5, 12, Paint::Fill(body), 1);
        svg.Rect(42, 38.5, 12, 5, Paint::Fill(body), 1);
    } else {
        GemShape(svg, 48, 41, 6, 1.5);
    }
    return svg.Str();
}

std::string ChestRing(bool fill) {
    Svg svg(128, 128);
    if (fill)
        svg.Circle(64, 64, 54, Paint::Line(Ink::Ok, 10));
    else
        svg.Circle(64, 64, 54, Paint::Line(Ink::Outline, 14, 0.5));
    return svg.Str();
}

std::string ChestCircle() {
    Svg svg(128, 128);
    svg.Circle(64, 64, 60, Paint::Fill(Ink::White, 0.18));
    svg.Circle(64, 64, 60, Paint::Line(Ink::White, 3, 0.6));
    return svg.Str();
}

std::string Shiny() {
    Svg svg(32, 32);
    svg.Polygon(Star(16, 16, 15, 3.5, 4), Paint::Fill(Ink::White));
    svg.Circle(16, 16, 3, Paint::Fill("#fffbe0"));
    return svg.Str();
}

std::string ColorBlock(int i) {
    static const char* colors[] = {"#e76f51", "#2a9d8f", "#e9c46a", "#8e7dbe"};
    Svg svg(64, 64);
    Rng rng(std::string("colorblock") + std::to_string(i));
    const std::string c = colors[i % 4];
    // A worn paint splash on the floor.
    std::vector<Pt> blob;
    for (int k = 0; k < 10; ++k) {
        double a = k * 2 * kPi / 10, r = rng.Range(18, 28);
        blob.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    svg.Polygon(blob, Paint::Fill(c, 0.55));
    for (int k = 0; k < 4; ++k) svg.Circle(rng.Range(6, 58), rng.Range(6, 58), rng.Range(2, 4), Paint::Fill(c, 0.55));
    return svg.Str();
}

std::string BrokenBlock() {
    Svg svg(128, 128);
    Rng rng("rubble");
    for (int k = 0; k < 11; ++k) {
        double cx = rng.Range(22, 106), cy = rng.Range(22, 106), r = rng.Range(6, 14);
        std::vector<Pt> rock;
        for (int j = 0; j < 5; ++j) {
            double a = j * 2 * kPi / 5 + rng.Range(-0.3, 0.3);
            rock.push_back({cx + std::cos(a) * r * rng.Range(0.7, 1.1), cy + std::sin(a) * r * rng.Range(0.7, 1.1)});
        }
        svg.Polygon(rock, Paint::Both(Mix("#8c8276", "#6a625a", rng.Unit()), Ink::Outline, 2.5));
    }
    return svg.Str();
}

// ---- effects ----

std::string SmokePuff() {
    Svg svg(64, 64);
    svg.Circle(32, 32, 28, Paint::Fill(Ink::Smoke, 0.55));
    svg.Circle(26, 26, 18, Paint::Fill(Ink::White, 0.5));
    svg.Circle(38, 36, 14, Paint::Fill(Ink::White, 0.35));
    return svg.Str();
}

std::string CircleRing(const std::string& color) {
    Svg svg(128, 128);
    svg.Circle(64, 64, 58, Paint::Line(color, 8));
    svg.Circle(64, 64, 50, Paint::Fill(color, 0.18));
    return svg.Str();
}

std::string KillBurst() {
    Svg svg(128, 128);
    svg.Polygon(Star(64, 64, 60, 22, 8), Paint::Fill(Ink::Danger, 0.85));
    svg.Polygon(Star(64, 64, 36, 14, 8, kPi / 8), Paint::Fill("#ffd166"));
    // A slash across.
    svg.Line(24, 104, 104, 24, Paint::Line(Ink::White, 8));
    return svg.Str();
}

std::string InjuryBurst() {
    Svg svg(64, 64);
    Rng rng("injury");
    svg.Polygon(Star(32, 32, 26, 12, 7), Paint::Fill("#e01e37", 0.9));
    for (int k = 0; k < 5; ++k) svg.Circle(rng.Range(6, 58), rng.Range(6, 58), rng.Range(2, 4), Paint::Fill("#e01e37"));
    svg.Circle(32, 32, 8, Paint::Fill("#ff8fa0"));
    return svg.Str();
}

std::string MuzzleFlash() {
    Svg svg(32, 24);
    svg.Polygon({{0, 12}, {12, 2}, {14, 8}, {32, 12}, {14, 16}, {12, 22}}, Paint::Fill("#ffd166"));
    svg.Polygon({{2, 12}, {12, 7}, {22, 12}, {12, 17}}, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string Explosion() {
    Svg svg(128, 128);
    svg.Polygon(Star(64, 64, 62, 36, 11), Paint::Fill("#ff7b00"));
    svg.Polygon(Star(64, 64, 44, 24, 9, 0.3), Paint::Fill("#ffd166"));
    svg.Circle(64, 64, 16, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string SelectRing() {
    Svg svg(96, 96);
    svg.Circle(48, 48, 40, Paint::Line(Ink::Danger, 5));
    for (int k = 0; k < 4; ++k) {
        double a = k * kPi / 2;
        double x = 48 + std::cos(a) * 44, y = 48 + std::sin(a) * 44;
        double x2 = 48 + std::cos(a) * 34, y2 = 48 + std::sin(a) * 34;
        svg.Line(x, y, x2, y2, Paint::Line(Ink::Danger, 6));
    }
    return svg.Str();
}

std::string HintFinger() {
    Svg svg(64, 64);
    // A hand from below with the index finger pointing up at the tap point (the top centre).
    svg.Rect(26, 4, 12, 34, Paint::Both(Ink::White, Ink::Outline, 3), 6);
    svg.Rect(16, 30, 34, 30, Paint::Both(Ink::White, Ink::Outline, 3), 10);
    svg.Line(38, 36, 48, 36, Paint::Line(Ink::Outline, 2.5));
    svg.Line(38, 44, 48, 44, Paint::Line(Ink::Outline, 2.5));
    return svg.Str();
}

std::string HintTouchArea() {
    Svg svg(96, 96);
    svg.Circle(48, 48, 42, Paint::Fill(Ink::White, 0.25));
    svg.Circle(48, 48, 42, Paint::Line(Ink::White, 4, 0.9));
    svg.Circle(48, 48, 18, Paint::Fill(Ink::White, 0.5));
    return svg.Str();
}

std::string PromptArrow() {
    // Points down in the image: the pointer is turned by the direction's angle plus 90 degrees.
    Svg svg(48, 48);
    svg.Polygon({{24, 44}, {6, 14}, {24, 22}, {42, 14}}, Paint::Both(Ink::Danger, Ink::Outline, 3));
    return svg.Str();
}

std::string FindMark() {
    Svg svg(48, 48);
    svg.Circle(24, 24, 20, Paint::Both(Ink::Danger, Ink::Outline, 3));
    svg.Rect(20, 9, 8, 20, Paint::Fill(Ink::White), 3);
    svg.Circle(24, 36, 4.5, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string AttentionMark() {
    Svg svg(48, 48);
    svg.Circle(24, 24, 20, Paint::Both("#ffb627", Ink::Outline, 3));
    svg.Path("M16 18 Q16 9 24 9 Q32 9 32 17 Q32 22 26 25 L25 29", Paint::Line(Ink::White, 6));
    svg.Circle(24.5, 37, 4, Paint::Fill(Ink::White));
    return svg.Str();
}

std::string ViewCone() {
    // A 60 degree fan, 8 units long, opening towards +x from the left centre.
    Svg svg(256, 160);
    svg.RadialGradient("cone", {0, 80}, 256, {{0, "#fff6c8", 0.55}, {1, "#fff6c8", 0.05}});
    double a = kPi / 6;
    svg.Path("M0 80 L" + Num(256 * std::cos(a)) + " " + Num(80 - 256 * std::sin(a)) + " A256 256 0 0 1 " +
                 Num(256 * std::cos(a)) + " " + Num(80 + 256 * std::sin(a)) + " Z",
             Paint::Fill("url(#cone)"));
    return svg.Str();
}

std::string PathDot() {
    Svg svg(16, 16);
    svg.Circle(8, 8, 5, Paint::Both(Ink::White, Ink::Outline, 2, 0.9));
    return svg.Str();
}

std::string PathTarget() {
    Svg svg(64, 64);
    svg.Circle(32, 32, 26, Paint::Line(Ink::White, 5, 0.9));
    svg.Circle(32, 32, 10, Paint::Fill(Ink::White, 0.9));
    return svg.Str();
}

} // namespace Tools::Art
