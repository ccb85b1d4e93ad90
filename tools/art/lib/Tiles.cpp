// Tile painters: floors, walls, boxes and the start door of each style, and the style-free tiles
// (gate, grass, box shadows, bombs). Walls are a 96-pixel top over a 32-pixel south face; fragile
// walls (A, B) are light, cracked and patched, sturdy walls (C, D) dark, banded and bolted.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"
#include <cmath>
#include <vector>

namespace Tools::Art {

namespace {

const std::vector<StyleLook>& Styles() {
    static const std::vector<StyleLook> s = {
        // Warehouse: worn planks inside, concrete courtyard outside, red brick (fragile) and grey concrete.
        {"Warehouse", 0, "#b88b5a", "#9a968e", "#a99c86", "#b5573c", "#7e3a28", "#7b7f86", "#4e5259",
         "#c0884c", "#7a4f2a", "#4a4f57", "#6b5a44", "#f2b630"},
        // Garden: tatami inside, flagstone paths outside, white plaster (fragile) and dark stone, bamboo
        // crates.
        {"Garden", 1, "#c9c07a", "#6f8a5a", "#9c9a7a", "#ece6d6", "#b3ab98", "#4d5360", "#30343d", "#b9a25a",
         "#6d7a32", "#3b2e25", "#7a5236", "#e85d5d"},
        // Neon: glossy tiles inside, dark asphalt outside, graffiti panels (fragile) and steel, cargo boxes.
        {"Neon", 2, "#6c6a8e", "#34363f", "#4a4a60", "#5a4c7a", "#3a3052", "#6f7c8c", "#444e5c", "#2f8f9d",
         "#1d5a63", "#262a36", "#3a4458", "#ff4fd8"},
    };
    return s;
}

const std::string& O() {
    return Ink::Outline;
}

std::string Seed(const StyleLook& s, const std::string& what, int v = 0) {
    return s.name + "/" + what + "/" + std::to_string(v);
}

void Crack(Svg& svg, Rng& rng, double x, double y, double dx, double dy, int steps, const std::string& base) {
    std::vector<Pt> pts{{x, y}};
    for (int i = 0; i < steps; ++i) {
        x += dx + rng.Range(-5, 5);
        y += dy + rng.Range(-5, 5);
        pts.push_back({x, y});
    }
    std::vector<Pt> lip;
    for (auto p : pts)
        lip.push_back({p.x + 1.5, p.y + 1.5});
    svg.Polyline(lip, Paint::Line(Lighter(base, 0.3), 2));
    svg.Polyline(pts, Paint::Line(O(), 3));
}

// Running-bond bricks across the whole tile so neighbours continue the courses.
void Bricks(Svg& svg, double w, double h, double rowH, double brickW, const std::string& base,
            double y0 = 0) {
    const std::string mortar = Darker(base, 0.3);
    for (int row = 0; y0 + row * rowH < h; ++row) {
        double y = y0 + row * rowH;
        svg.Line(0, y, w, y, Paint::Line(mortar, 2.5));
        svg.Rect(0, y + 2, w, 3, Paint::Fill(Lighter(base, 0.15), 0.5));
        for (double x = (row % 2) * brickW / 2; x < w; x += brickW)
            if (x > 0) svg.Line(x, y, x, std::min(h, y + rowH), Paint::Line(mortar, 2.5));
    }
}

} // namespace

int StyleCount() {
    return static_cast<int>(Styles().size());
}
const StyleLook& StyleByIndex(int i) {
    return Styles().at(i);
}

std::string FloorTile(const StyleLook& s, FloorKind kind) {
    const std::string base = kind == FloorKind::Inside    ? s.floorInside
                             : kind == FloorKind::Outside ? s.floorOutside
                                                          : s.floorThreshold;
    Svg svg(128, 128);
    svg.Rect(0, 0, 128, 128, Paint::Fill(base));
    const std::string dark = Darker(base, 0.18), hi = Lighter(base, 0.12);
    Rng rng(Seed(s, "floor", static_cast<int>(kind)));
    if (kind == FloorKind::Inside) {
        if (s.theme == 0) { // planks along x, staggered joints
            for (int row = 0; row < 4; ++row) {
                double y = row * 32;
                svg.Rect(0, y + 3, 128, 5, Paint::Fill(hi, 0.5));
                svg.Line(0, y, 128, y, Paint::Line(dark, 3));
                double seam = row % 2 ? 40 : 100;
                svg.Line(seam, y, seam, y + 32, Paint::Line(dark, 3));
                svg.Circle(seam - 6, y + 16, 1.5, Paint::Fill(dark));
                svg.Circle(seam + 6, y + 16, 1.5, Paint::Fill(dark));
            }
        } else if (s.theme == 1) { // tatami: two mats with dark borders
            for (int k = 0; k < 2; ++k) {
                double x = k * 64;
                svg.Rect(x + 2, 2, 60, 124, Paint::Both(base, "#4a5a2a", 4), 2);
                for (double y = 10; y < 124; y += 6)
                    svg.Line(x + 6, y, x + 58, y, Paint::Line(dark, 1, 0.5));
            }
        } else { // glossy square tiles with a highlight
            for (int i = 0; i < 4; ++i) {
                double x = (i % 2) * 64, y = (i / 2) * 64;
                svg.Rect(x + 2, y + 2, 60, 60, Paint::Both(i % 3 ? base : Lighter(base, 0.06), dark, 2), 4);
                svg.Path("M" + Num(x + 8) + " " + Num(y + 24) + " L" + Num(x + 24) + " " + Num(y + 8),
                         Paint::Line(Ink::White, 3, 0.25));
            }
        }
        return svg.Str();
    }
    if (kind == FloorKind::Outside) {
        if (s.theme == 1) { // flagstones in the grass
            for (int i = 0; i < 4; ++i) {
                double cx = 32 + (i % 2) * 64 + rng.Range(-4, 4), cy = 32 + (i / 2) * 64 + rng.Range(-4, 4);
                std::vector<Pt> stone;
                for (int k = 0; k < 7; ++k) {
                    double a = k * 0.8976, r = rng.Range(22, 27);
                    stone.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
                }
                svg.Polygon(stone, Paint::Both("#9a9a8e", Darker("#9a9a8e", 0.35), 3));
            }
        } else { // concrete or asphalt: speckle and a few seams, nothing crossing the border
            for (int i = 0; i < 34; ++i)
                svg.Circle(rng.Range(6, 122), rng.Range(6, 122), rng.Range(1, 2.5),
                           Paint::Fill(rng.Unit() < 0.5 ? dark : hi));
            if (s.theme == 0) {
                svg.Line(0, 0, 128, 0, Paint::Line(dark, 3));
                svg.Line(0, 0, 0, 128, Paint::Line(dark, 3));
            } else {
                svg.Rect(60, 0, 8, 40, Paint::Fill("#d8c24a", 0.5));
                svg.Rect(60, 88, 8, 40, Paint::Fill("#d8c24a", 0.5));
            }
        }
        return svg.Str();
    }
    // Threshold: a doorway mat over the floor, with a stripe at the top and bottom.
    svg.Rect(10, 10, 108, 108, Paint::Both(Darker(base, 0.1), dark, 3), 6);
    for (int k = 0; k < 6; ++k)
        svg.Line(20, 24 + k * 16, 108, 24 + k * 16, Paint::Line(hi, 3, 0.6));
    svg.Rect(0, 0, 128, 6, Paint::Fill(s.accent, 0.7));
    svg.Rect(0, 122, 128, 6, Paint::Fill(s.accent, 0.7));
    return svg.Str();
}

std::string WallFront(const StyleLook& s, int variant) {
    const bool fragile = variant < 2;
    const std::string top = fragile ? s.fragileTop : s.solidTop;
    Svg svg(128, 96);
    Rng rng(Seed(s, "wall", variant));
    svg.Rect(0, 0, 128, 96, Paint::Fill(top));
    if (fragile) {
        if (s.theme == 1) { // plaster: smooth with faint trowel marks
            for (int k = 0; k < 5; ++k)
                svg.Path("M" + Num(rng.Range(0, 60)) + " " + Num(10 + k * 18) + " q30 -6 60 0",
                         Paint::Line(Darker(top, 0.08), 3));
        } else if (s.theme == 2) { // panels with graffiti tags
            svg.Line(64, 0, 64, 96, Paint::Line(Darker(top, 0.3), 3));
            svg.Path("M14 60 q12 -30 24 -6 t24 -10", Paint::Line("#ff4fd8", 6, 0.8));
            svg.Path("M74 30 q14 20 30 0", Paint::Line("#3ff2e8", 6, 0.8));
        } else {
            Bricks(svg, 128, 96, 16, 32, top);
        }
        if (variant == 0) {
            // A: cracked right through, with chipped holes.
            Crack(svg, rng, 30, 10, 10, 12, 5, top);
            Crack(svg, rng, 96, 84, -8, -12, 4, top);
            svg.Polygon({{84, 22}, {100, 18}, {104, 34}, {88, 38}}, Paint::Both(Darker(top, 0.45), O(), 2));
        } else {
            // B: patched, weaker: mismatched patches held by tape and a loose crack.
            svg.Rect(18, 20, 36, 28, Paint::Both(Mix(top, "#c9b48a", 0.5), O(), 2.5), 3);
            svg.Rect(70, 52, 40, 26, Paint::Both(Mix(top, "#a8a8a8", 0.5), O(), 2.5), 3);
            svg.Line(14, 26, 58, 42, Paint::Line("#e8d9a0", 5, 0.9));
            Crack(svg, rng, 60, 60, 6, 8, 3, top);
        }
        return svg.Str();
    }
    // Sturdy: each style's own heavy material, continuous across the tile, with bolts.
    const std::string seam = Darker(top, 0.3);
    if (s.theme == 0) { // cast concrete: formwork joints and tie holes
        svg.Line(0, 48, 128, 48, Paint::Line(seam, 2.5));
        svg.Line(64, 0, 64, 96, Paint::Line(seam, 2.5));
        for (double x : {16.0, 48.0, 80.0, 112.0})
            for (double y : {24.0, 72.0})
                svg.Circle(x, y, 3.5, Paint::Fill(seam));
    } else if (s.theme == 1) { // dark dressed stone with moss in the joints
        Bricks(svg, 128, 96, 32, 64, top);
        for (double x : {20.0, 84.0})
            svg.Ellipse(x, 32, 9, 3, Paint::Fill("#4f7a3a", 0.8));
        svg.Ellipse(52, 64, 8, 3, Paint::Fill("#4f7a3a", 0.8));
    } else { // steel: tread plate and a neon stripe
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c)
                svg.Line(c * 16 + 4 + (r % 2) * 8, r * 16 + 6, c * 16 + 10 + (r % 2) * 8, r * 16 + 10,
                         Paint::Line(Lighter(top, 0.2), 3));
        svg.Rect(0, 44, 128, 8, Paint::Fill(s.accent, 0.9));
    }
    svg.Rect(0, 0, 128, 6, Paint::Fill(Lighter(top, 0.2)));
    svg.Rect(0, 90, 128, 6, Paint::Fill(Darker(top, 0.25)));
    if (variant == 3) {
        // D: reinforced with a cross-braced plate bolted over it.
        svg.Rect(8, 16, 112, 64, Paint::Both(Darker(top, 0.15), O(), 3), 3);
        svg.Line(12, 20, 116, 76, Paint::Line(Lighter(top, 0.2), 7));
        svg.Line(12, 76, 116, 20, Paint::Line(Lighter(top, 0.2), 7));
        for (double x : {16.0, 112.0})
            for (double y : {24.0, 72.0})
                svg.Circle(x, y, 4.5, Paint::Both(Lighter(top, 0.35), O(), 2));
    }
    return svg.Str();
}

std::string WallSide(const StyleLook& s, int variant) {
    const bool fragile = variant < 2;
    const std::string side = fragile ? s.fragileSide : s.solidSide;
    Svg svg(128, 32);
    Rng rng(Seed(s, "wallside", variant));
    svg.Rect(0, 0, 128, 32, Paint::Fill(side));
    if (fragile) {
        Bricks(svg, 128, 32, 11, 32, side, 4);
        if (variant == 0) {
            svg.Rect(40, 6, 22, 10, Paint::Fill(Darker(side, 0.5)), 2);
            Crack(svg, rng, 90, 4, 5, 7, 3, side);
        } else {
            svg.Rect(80, 8, 26, 14, Paint::Both(Mix(side, "#c9b48a", 0.4), O(), 2), 2);
        }
    } else {
        svg.Rect(0, 10, 128, 4, Paint::Fill(Darker(side, 0.3)));
        svg.Rect(0, 22, 128, 4, Paint::Fill(Darker(side, 0.3)));
        for (double x : {12.0, 64.0, 116.0})
            svg.Circle(x, 18, 3, Paint::Fill(Lighter(side, 0.3)));
    }
    svg.Rect(0, 0, 128, 3, Paint::Fill(Lighter(side, 0.25)));
    svg.Rect(0, 28, 128, 4, Paint::Fill(Ink::Shadow, 0.45));
    return svg.Str();
}

std::string WallEdge(const StyleLook& s) {
    Svg svg(128, 8);
    svg.Rect(0, 0, 128, 8, Paint::Fill(Mix(O(), s.solidSide, 0.25)));
    return svg.Str();
}

std::string WallCorner(const StyleLook& s) {
    // An L of the edge's thickness: one arm from the centre to the right, one down.
    Svg svg(16, 16);
    const std::string c = Mix(O(), s.solidSide, 0.25);
    svg.Rect(4, 4, 12, 8, Paint::Fill(c));
    svg.Rect(4, 4, 8, 12, Paint::Fill(c));
    return svg.Str();
}

namespace {
void Crate(Svg& svg, const StyleLook& s, double w, double h, int variant) {
    const double m = 3;
    if (s.theme == 1) { // bamboo: lashed canes along x
        svg.Rect(m, m, w - 2 * m, h - 2 * m, Paint::Both(s.boxMain, O(), 4), 6);
        int canes = 6;
        double ch = (h - 2 * m - 8) / canes;
        for (int k = 0; k < canes; ++k) {
            double y = m + 4 + k * ch;
            svg.Rect(m + 4, y, w - 2 * m - 8, ch - 2,
                     Paint::Both(k % 2 ? s.boxMain : Lighter(s.boxMain, 0.12), Darker(s.boxMain, 0.35), 1.5),
                     ch / 2);
            for (double x = m + 30 + variant * 10; x < w - 20; x += 44)
                svg.Line(x, y + 1, x, y + ch - 3, Paint::Line(Darker(s.boxMain, 0.3), 2));
        }
        for (double x : {m + 16, w - m - 16})
            svg.Rect(x - 4, m, 8, h - 2 * m, Paint::Fill(s.boxTrim));
        return;
    }
    if (s.theme == 2) { // cargo box: corrugated steel with corner blocks
        svg.Rect(m, m, w - 2 * m, h - 2 * m, Paint::Both(s.boxMain, O(), 4), 4);
        for (double x = m + 14; x < w - m - 10; x += 12)
            svg.Line(x, m + 10, x, h - m - 10, Paint::Line(Darker(s.boxMain, 0.25), 3));
        for (double cx : {m + 8, w - m - 8})
            for (double cy : {m + 8, h - m - 8})
                svg.Rect(cx - 7, cy - 7, 14, 14, Paint::Both(s.boxTrim, O(), 2), 2);
        if (variant == 1) svg.Rect(w / 2 - 20, h / 2 - 10, 40, 20, Paint::Both("#f2c230", O(), 2), 3);
        return;
    }
    // Wooden crate: frame, planks and a diagonal brace.
    svg.Rect(m, m, w - 2 * m, h - 2 * m, Paint::Both(s.boxMain, O(), 4), 6);
    svg.Rect(m + 10, m + 10, w - 2 * m - 20, h - 2 * m - 20,
             Paint::Both(Lighter(s.boxMain, 0.1), s.boxTrim, 4), 3);
    for (int k = 1; k < 4; ++k) {
        double y = m + 10 + k * (h - 2 * m - 20) / 4;
        svg.Line(m + 12, y, w - m - 12, y, Paint::Line(Darker(s.boxMain, 0.15), 2));
    }
    if (variant == 0)
        svg.Line(m + 12, m + 12, w - m - 12, h - m - 12, Paint::Line(s.boxTrim, 8));
    else {
        svg.Line(m + 12, h - m - 12, w - m - 12, m + 12, Paint::Line(s.boxTrim, 8));
        svg.Line(m + 12, m + 12, w - m - 12, h - m - 12, Paint::Line(s.boxTrim, 8));
    }
    for (double cx : {m + 5, w - m - 5})
        for (double cy : {m + 5, h - m - 5})
            svg.Circle(cx, cy, 2.5, Paint::Fill(Lighter(s.boxTrim, 0.5)));
}
} // namespace

std::string BoxSquare(const StyleLook& s, int variant) {
    Svg svg(112, 112);
    Crate(svg, s, 112, 112, variant);
    return svg.Str();
}

std::string BoxLong(const StyleLook& s) {
    Svg svg(240, 112);
    Crate(svg, s, 240, 112, 0);
    return svg.Str();
}

std::string DoorFront(const StyleLook& s) {
    Svg svg(128, 128);
    svg.Rect(0, 0, 128, 128, Paint::Fill(s.doorFrame));
    svg.Rect(10, 10, 108, 108, Paint::Both(s.doorPanel, O(), 4), 4);
    // Two sliding leaves and a lit arrow pointing down into the level.
    svg.Line(64, 12, 64, 116, Paint::Line(O(), 4));
    svg.Rect(16, 16, 42, 96, Paint::Fill(Lighter(s.doorPanel, 0.1)), 3);
    svg.Rect(70, 16, 42, 96, Paint::Fill(Lighter(s.doorPanel, 0.1)), 3);
    svg.Polygon({{40, 52}, {88, 52}, {64, 88}}, Paint::Both(s.accent, O(), 3));
    return svg.Str();
}

std::string DoorUpSide(const StyleLook& s) {
    Svg svg(128, 19);
    svg.Rect(0, 0, 128, 19, Paint::Both(Darker(s.doorFrame, 0.1), O(), 3), 3);
    for (int k = 0; k < 5; ++k)
        svg.Circle(16 + k * 24, 9.5, 3, Paint::Fill(s.accent));
    return svg.Str();
}

std::string DoorRightSide(const StyleLook& s) {
    Svg svg(19, 128);
    svg.Rect(0, 0, 19, 128, Paint::Both(Darker(s.doorFrame, 0.2), O(), 3), 3);
    svg.Line(9.5, 12, 9.5, 116, Paint::Line(Lighter(s.doorFrame, 0.25), 3));
    return svg.Str();
}

std::string BoxShadow(bool longBox) {
    const double w = longBox ? 256 : 128;
    Svg svg(static_cast<int>(w), 128);
    svg.Rect(6, 6, w - 12, 116, Paint::Fill(Ink::Shadow, 0.25), 18);
    svg.Rect(14, 14, w - 28, 100, Paint::Fill(Ink::Shadow, 0.3), 12);
    return svg.Str();
}

std::string GateFrame() {
    Svg svg(128, 40);
    for (double x : {0.0, 112.0}) {
        svg.Rect(x, 0, 16, 40, Paint::Both("#3a3f4d", O(), 3), 4);
        svg.Circle(x + 8, 20, 4, Paint::Fill("#39c5e0"));
    }
    return svg.Str();
}

std::string GatePanel() {
    Svg svg(128, 24);
    svg.Rect(12, 2, 104, 20, Paint::Both("#7fe3f2", "#5a6678", 4), 3);
    svg.Rect(18, 6, 92, 4, Paint::Fill(Ink::White, 0.6), 2);
    svg.Line(64, 3, 64, 21, Paint::Line("#5a6678", 3));
    return svg.Str();
}

std::string GlassDoor() {
    Svg svg(128, 24);
    svg.Rect(4, 4, 120, 16, Paint::Both("#bfefff", "#6b7a8c", 3, 0.85), 2);
    svg.Line(20, 8, 44, 8, Paint::Line(Ink::White, 2.5, 0.8));
    return svg.Str();
}

std::string GrassBase() {
    Svg svg(136, 136);
    Rng rng("grassbase");
    svg.Rect(4, 4, 128, 128, Paint::Fill("#2f6b2a"), 30);
    for (int i = 0; i < 18; ++i)
        svg.Circle(rng.Range(16, 120), rng.Range(16, 120), rng.Range(4, 9), Paint::Fill("#275a23"));
    return svg.Str();
}

std::string GrassTop() {
    Svg svg(144, 144);
    Rng rng("grasstop");
    // Leafy blades in clumps, with gaps so what hides inside can still be glimpsed.
    for (int c = 0; c < 9; ++c) {
        double cx = 28 + (c % 3) * 44 + rng.Range(-6, 6), cy = 28 + (c / 3) * 44 + rng.Range(-6, 6);
        for (int b = 0; b < 7; ++b) {
            double a = b * 0.8976 + rng.Range(-0.3, 0.3), len = rng.Range(18, 26);
            double tx = cx + std::cos(a) * len, ty = cy + std::sin(a) * len;
            double nx = -std::sin(a) * 5, ny = std::cos(a) * 5;
            std::string col = Mix("#4fae3c", "#7ccf4a", rng.Unit());
            svg.Polygon({{cx + nx, cy + ny}, {tx, ty}, {cx - nx, cy - ny}}, Paint::Both(col, "#1f4a1a", 2));
        }
        svg.Circle(cx, cy, 5, Paint::Fill("#3d8f2f"));
    }
    return svg.Str();
}

std::string FrozenBomb() {
    Svg svg(96, 96);
    svg.Circle(48, 52, 36, Paint::Both("#8fdcff", O(), 4));
    svg.Circle(36, 40, 10, Paint::Fill(Ink::White, 0.6));
    for (int k = 0; k < 3; ++k) {
        double a = k * 1.0472;
        svg.Line(48 - std::cos(a) * 20, 52 - std::sin(a) * 20, 48 + std::cos(a) * 20, 52 + std::sin(a) * 20,
                 Paint::Line(Ink::White, 3));
    }
    svg.Rect(40, 8, 16, 12, Paint::Both("#4b5263", O(), 3), 2);
    return svg.Str();
}

std::string TimeBomb() {
    Svg svg(96, 96);
    svg.Circle(48, 54, 34, Paint::Both("#30343d", O(), 4));
    svg.Rect(24, 44, 48, 20, Paint::Both("#1a1a1a", O(), 2), 3);
    svg.Rect(30, 49, 36, 10, Paint::Fill("#ff3b3b"), 2);
    svg.Path("M48 20 Q56 8 68 10", Paint::Line("#b07d12", 4));
    svg.Circle(70, 10, 4, Paint::Fill("#ffd166"));
    return svg.Str();
}

} // namespace Tools::Art
