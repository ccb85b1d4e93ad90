// Tile painters: floors, walls, boxes and the start door of each style, and the style-free tiles
// (gate, grass, box shadows, bombs). Walls are a 96-pixel top over a 32-pixel south face; fragile
// walls (A, B) are light, cracked and patched; sturdy wall C is the style's own heavy material and D a
// second material of its own (steel plates, timber, a hazard barrier).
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

namespace {

// Wall D is a material of its own in each style, so it never reads as wall C: riveted steel
// plates with a bright bevel in the warehouse, dark timber boards on iron bands in the garden, a
// striped hazard barrier in the neon city.
struct FourthWallLook {
    std::string top, side;
};
FourthWallLook FourthWall(const StyleLook& s) {
    if (s.theme == 1) return {"#6a4428", "#3f2716"};
    if (s.theme == 2) return {"#2c2f37", "#1c1e24"};
    return {"#6f8aa6", "#44566b"};
}

void Rivets(Svg& svg, double x0, double x1, double y, double step, const std::string& base) {
    for (double x = x0; x <= x1 + 0.01; x += step) {
        svg.Circle(x, y, 3, Paint::Both(Lighter(base, 0.25), Darker(base, 0.5), 1.2));
        svg.Circle(x - 0.8, y - 0.8, 1, Paint::Fill(Ink::White, 0.7));
    }
}

void HazardStripes(Svg& svg, double y, double h, double w) {
    svg.Rect(0, y, w, h, Paint::Fill("#f2c230"));
    for (double x = -h; x < w; x += 24)
        svg.Polygon({{x, y + h}, {x + 12, y + h}, {x + 12 + h, y}, {x + h, y}}, Paint::Fill("#1b1b1f"));
    svg.Line(0, y, w, y, Paint::Line(O(), 2));
    svg.Line(0, y + h, w, y + h, Paint::Line(O(), 2));
}

void FourthWallTop(Svg& svg, const StyleLook& s) {
    const FourthWallLook d = FourthWall(s);
    svg.Rect(0, 0, 128, 96, Paint::Fill(d.top));
    if (s.theme == 0) { // four riveted plates, each bevelled bright at the top left
        for (int i = 0; i < 4; ++i) {
            double x = (i % 2) * 64, y = (i / 2) * 48;
            svg.Rect(x + 1, y + 1, 62, 46, Paint::Both(d.top, Darker(d.top, 0.45), 2.5), 2);
            svg.Path("M" + Num(x + 4) + " " + Num(y + 44) + " L" + Num(x + 4) + " " + Num(y + 4) + " L" +
                         Num(x + 60) + " " + Num(y + 4),
                     Paint::Line(Lighter(d.top, 0.55), 3));
            Rivets(svg, x + 10, x + 54, y + 11, 22, d.top);
            Rivets(svg, x + 10, x + 54, y + 37, 22, d.top);
        }
        svg.Path("M20 30 L44 26 M84 70 L108 66", Paint::Line(Ink::White, 2.5, 0.35)); // sheen
    } else if (s.theme == 1) { // vertical boards held by two iron bands
        for (int k = 0; k < 8; ++k) {
            double x = k * 16;
            svg.Rect(x, 0, 16, 96, Paint::Fill(k % 2 ? d.top : Lighter(d.top, 0.1)));
            svg.Line(x, 0, x, 96, Paint::Line(Darker(d.top, 0.45), 2.5));
            svg.Path("M" + Num(x + 6) + " " + Num(8 + (k % 3) * 9) + " q3 10 0 20",
                     Paint::Line(Darker(d.top, 0.25), 1.5)); // grain
        }
        for (double y : {18.0, 70.0}) {
            svg.Rect(0, y, 128, 9, Paint::Both("#2e3036", O(), 1.5));
            for (double x = 8; x < 128; x += 16)
                svg.Circle(x, y + 4.5, 2, Paint::Fill("#8a8f99"));
        }
    } else { // barrier: dark concrete with a hazard band and reflectors
        HazardStripes(svg, 34, 28, 128);
        for (double x : {20.0, 108.0}) {
            svg.Circle(x, 16, 5, Paint::Both("#ff3b3b", O(), 2));
            svg.Circle(x, 80, 5, Paint::Both("#ff3b3b", O(), 2));
        }
    }
    svg.Rect(0, 0, 128, 5, Paint::Fill(Lighter(d.top, 0.3)));
    svg.Rect(0, 91, 128, 5, Paint::Fill(Darker(d.top, 0.3)));
}

void FourthWallSide(Svg& svg, const StyleLook& s) {
    const FourthWallLook d = FourthWall(s);
    svg.Rect(0, 0, 128, 32, Paint::Fill(d.side));
    if (s.theme == 0) {
        svg.Line(64, 0, 64, 32, Paint::Line(Darker(d.side, 0.4), 2.5));
        Rivets(svg, 10, 118, 16, 18, d.side);
    } else if (s.theme == 1) {
        for (double x = 16; x < 128; x += 16)
            svg.Line(x, 0, x, 32, Paint::Line(Darker(d.side, 0.45), 2.5));
        svg.Rect(0, 12, 128, 7, Paint::Fill("#2e3036"));
    } else {
        HazardStripes(svg, 9, 14, 128);
    }
    svg.Rect(0, 0, 128, 3, Paint::Fill(Lighter(d.side, 0.35)));
    svg.Rect(0, 28, 128, 4, Paint::Fill(Ink::Shadow, 0.45));
}

} // namespace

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
    if (variant == 3) {
        FourthWallTop(svg, s);
        return svg.Str();
    }
    // C: each style's own heavy material, continuous across the tile, with bolts.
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
    return svg.Str();
}

std::string WallSide(const StyleLook& s, int variant) {
    const bool fragile = variant < 2;
    const std::string side = fragile ? s.fragileSide : s.solidSide;
    Svg svg(128, 32);
    if (variant == 3) {
        FourthWallSide(svg, s);
        return svg.Str();
    }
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

// The outline band is centred on the cell border (the wall template puts each edge there), so
// half of it lies on the wall and half on the floor; the corner is a square cap of the band's
// width with one arm along each of the two edges it joins, so it closes outer and inner corners.
constexpr int kEdgeWidth = 16;

std::string WallEdge(const StyleLook& s) {
    Svg svg(128, kEdgeWidth);
    svg.Rect(0, 0, 128, kEdgeWidth, Paint::Fill(Mix(O(), s.solidSide, 0.25)));
    return svg.Str();
}

std::string WallCorner(const StyleLook& s) {
    // An L of the edge's thickness: one arm from the centre to the right, one down.
    const double t = kEdgeWidth, h = t / 2;
    Svg svg(2 * kEdgeWidth, 2 * kEdgeWidth);
    const std::string c = Mix(O(), s.solidSide, 0.25);
    svg.Rect(h, h, 2 * t - h, t, Paint::Fill(c));
    svg.Rect(h, h, t, 2 * t - h, Paint::Fill(c));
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

// The start door is an open doorway in the bottom wall that the player walks up through: a frame
// of two posts (the right side sprite, used for both), a sill plate at each end of the passage
// (the up side sprite, used for top and bottom) and, on the front, the doorway floor with the leaf
// swung in against the left post, its swing arc and an arrow pointing in.
std::string DoorFront(const StyleLook& s) {
    Svg svg(128, 128);
    svg.Rect(0, 0, 128, 128, Paint::Fill(s.floorThreshold));
    svg.Rect(24, 10, 80, 108, Paint::Fill(Darker(s.floorThreshold, 0.12)), 4); // worn path
    // Swing arc of the leaf, hinged at the bottom left, in dots.
    const double hx = 20, hy = 110, r = 86;
    for (int k = 1; k < 9; ++k) {
        double a = k * 3.14159265 / 2 / 9;
        svg.Circle(hx + r * std::sin(a), hy - r * std::cos(a), 2.2,
                   Paint::Fill(Darker(s.floorThreshold, 0.4)));
    }
    svg.Rect(hx, hy - r, 12, r, Paint::Both(s.doorPanel, O(), 3), 2); // the open leaf
    svg.Rect(hx + 3, hy - r + 6, 6, r - 12, Paint::Fill(Lighter(s.doorPanel, 0.18)), 2);
    svg.Circle(hx + 10, hy - r + 12, 3, Paint::Both(Ink::Gold, O(), 1.5)); // handle
    // The way in: a block arrow pointing into the level.
    svg.Polygon({{68, 28}, {98, 60}, {80, 60}, {80, 94}, {56, 94}, {56, 60}, {38, 60}},
                Paint::Both(s.accent, O(), 4));
    svg.Polygon({{68, 38}, {86, 56}, {68, 52}}, Paint::Fill(Ink::White, 0.45));
    return svg.Str();
}

std::string DoorUpSide(const StyleLook& s) {
    // The sill: a light plate with grip grooves between the posts, the step over into the level.
    Svg svg(128, 19);
    const std::string plate = Lighter(s.doorFrame, 0.45);
    svg.Rect(14, 3, 100, 13, Paint::Both(plate, O(), 3), 2);
    for (double x = 26; x < 108; x += 12)
        svg.Line(x, 6, x, 13, Paint::Line(Darker(plate, 0.3), 2));
    svg.Line(16, 4.5, 112, 4.5, Paint::Line(Lighter(plate, 0.5), 1.5));
    return svg.Str();
}

std::string DoorRightSide(const StyleLook& s) {
    // A door post: heavy frame with a bright bevel and two hinge plates.
    Svg svg(19, 128);
    svg.Rect(1.5, 0, 16, 128, Paint::Both(s.doorFrame, O(), 3), 3);
    svg.Line(5.5, 4, 5.5, 124, Paint::Line(Lighter(s.doorFrame, 0.35), 2.5));
    for (double y : {20.0, 96.0})
        svg.Rect(8, y, 8, 14, Paint::Both(Ink::Steel, O(), 1.5), 1.5);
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
