// Tile painters: floors, walls, boxes, the start door, the gate and grass of each style.
#include <cmath>
#include <vector>
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"

namespace Tools::Art {

namespace {

const std::vector<StyleLook>& Styles() {
    static const std::vector<StyleLook> s = {
        // Warehouse: warm planks inside, cracked asphalt outside, brick and timber walls.
        {"Warehouse", "#c9a77c", "#8e8a84", "#ab9a82", 0, "#6d5a50", "#4a3b35", "#c49a6c", "#8f6a48", "#b9824a",
         "#7a4f2a", "#5b4638", "#2e2624", "#e0a030", "#6aa84f"},
        // Courtyard: sand flagstones inside, mossy ground outside, grey stone walls.
        {"Courtyard", "#d8cba0", "#93a86a", "#b9b98a", 1, "#7b808c", "#50545e", "#c2b28a", "#8c7c5c", "#9c7a52",
         "#5e4630", "#6a6f7a", "#2b2f36", "#c25b4a", "#4f9a3a"},
        // Lab: pale panels inside, dark rubber outside, steel walls and glass partitions.
        {"Lab", "#c8d6e0", "#5f6b78", "#93a2b0", 2, "#46566b", "#2c3847", "#9ec4d8", "#5f8aa3", "#7d8fa3",
         "#3f4c5c", "#3f4e61", "#1c2530", "#39c5e0", "#5cb85c"},
    };
    return s;
}

const Paint kOutline = Paint::Line(Ink::Outline, 4);

std::string Seed(const StyleLook& s, const std::string& what, int v = 0) {
    return s.name + "/" + what + "/" + std::to_string(v);
}

// A zig-zag crack from a point, drawn dark with a light lip.
void Crack(Svg& svg, Rng& rng, double x, double y, double dx, double dy, int steps, const std::string& base) {
    std::vector<Pt> pts{{x, y}};
    for (int i = 0; i < steps; ++i) {
        x += dx + rng.Range(-6, 6);
        y += dy + rng.Range(-6, 6);
        pts.push_back({x, y});
    }
    std::vector<Pt> lip;
    for (auto p : pts) lip.push_back({p.x + 1.5, p.y + 1.5});
    svg.Polyline(lip, Paint::Line(Lighter(base, 0.35), 2));
    svg.Polyline(pts, Paint::Line(Ink::Outline, 3));
}

} // namespace

int StyleCount() { return static_cast<int>(Styles().size()); }
const StyleLook& StyleByIndex(int i) { return Styles().at(i); }

std::string FloorTile(const StyleLook& s, FloorKind kind) {
    const std::string base = kind == FloorKind::Inside ? s.floorInside
                             : kind == FloorKind::Outside ? s.floorOutside
                                                          : s.floorBoth;
    Svg svg(128, 128);
    svg.Rect(0, 0, 128, 128, Paint::Fill(base));
    const std::string grout = Darker(base, 0.16);
    const std::string hi = Lighter(base, 0.12);
    Rng rng(Seed(s, "floor", static_cast<int>(kind)));
    if (kind == FloorKind::Outside) {
        // Speckled ground; nothing touches the border so cells join without seams.
        for (int i = 0; i < 26; ++i) {
            double x = rng.Range(8, 120), y = rng.Range(8, 120), r = rng.Range(1.5, 4);
            svg.Circle(x, y, r, Paint::Fill(rng.Unit() < 0.5 ? grout : hi));
        }
        for (int i = 0; i < 3; ++i) {
            double x = rng.Range(20, 108), y = rng.Range(20, 108);
            svg.Ellipse(x, y, rng.Range(5, 8), rng.Range(3, 5), Paint::Both(Lighter(base, 0.2), grout, 2));
        }
        return svg.Str();
    }
    switch (s.floorPattern) {
    case 0: // planks running along x, staggered
        for (int row = 0; row < 4; ++row) {
            double y = row * 32;
            svg.Rect(0, y + 2, 128, 4, Paint::Fill(hi, 0.6));
            svg.Line(0, y, 128, y, Paint::Line(grout, 3));
            double seam = row % 2 ? 40 : 96;
            svg.Line(seam, y, seam, y + 32, Paint::Line(grout, 3));
        }
        break;
    case 1: // flagstones, 2 x 2 with grout on every side
        for (int i = 0; i < 4; ++i) {
            double x = (i % 2) * 64, y = (i / 2) * 64;
            svg.Rect(x + 4, y + 4, 56, 56, Paint::Both(Lighter(base, rng.Range(0.0, 0.1)), grout, 2), 6);
        }
        break;
    default: // square panels with a screw in each corner
        svg.Rect(4, 4, 120, 120, Paint::Both(hi, grout, 3), 4);
        for (double cx : {14.0, 114.0})
            for (double cy : {14.0, 114.0}) svg.Circle(cx, cy, 3, Paint::Fill(grout));
        svg.Line(64, 20, 64, 108, Paint::Line(grout, 2, 0.5));
        svg.Line(20, 64, 108, 64, Paint::Line(grout, 2, 0.5));
        break;
    }
    if (kind == FloorKind::Both) {
        // A threshold: diagonal hazard stripes along the top and the bottom.
        for (double y : {0.0, 112.0}) {
            svg.Rect(0, y, 128, 16, Paint::Fill(Darker(base, 0.25)));
            for (int k = 0; k < 8; ++k) {
                double x = k * 16;
                svg.Polygon({{x, y + 16}, {x + 8, y + 16}, {x + 16, y}, {x + 8, y}}, Paint::Fill(hi, 0.7));
            }
        }
    }
    return svg.Str();
}

std::string WallFront(const StyleLook& s, bool fragile, int variant) {
    Svg svg(128, 128);
    Rng rng(Seed(s, fragile ? "fragile" : "solid", variant));
    const std::string top = fragile ? s.fragileTop : s.solidTop;
    svg.Rect(0, 0, 128, 128, Paint::Fill(top));
    if (!fragile) {
        // Sturdy: heavy slab with a raised frame and rivets; variants change the inlay.
        svg.Rect(10, 10, 108, 108, Paint::Both(Darker(top, 0.12), Lighter(top, 0.18), 4), 6);
        for (double cx : {20.0, 108.0})
            for (double cy : {20.0, 108.0}) svg.Circle(cx, cy, 5, Paint::Both(Lighter(top, 0.3), Ink::Outline, 2));
        switch (variant % 4) {
        case 0: svg.Rect(40, 40, 48, 48, Paint::Fill(Darker(top, 0.2)), 4); break;
        case 1:
            for (int k = 0; k < 3; ++k) svg.Rect(30, 36 + k * 20, 68, 8, Paint::Fill(Darker(top, 0.2)), 3);
            break;
        case 2: svg.Polygon({{64, 30}, {98, 64}, {64, 98}, {30, 64}}, Paint::Fill(Darker(top, 0.2))); break;
        default: svg.Circle(64, 64, 24, Paint::Both(Darker(top, 0.2), Lighter(top, 0.15), 3)); break;
        }
        return svg.Str();
    }
    // Fragile: lighter boards with cracks and chipped corners, so they read as breakable.
    for (int k = 1; k < 4; ++k) svg.Line(0, k * 32, 128, k * 32, Paint::Line(Darker(top, 0.18), 3));
    svg.Polygon({{0, 0}, {22, 0}, {0, 18}}, Paint::Fill(Darker(top, 0.35)));
    svg.Polygon({{128, 128}, {100, 128}, {128, 104}}, Paint::Fill(Darker(top, 0.35)));
    int cracks = 2 + variant % 2;
    for (int c = 0; c < cracks; ++c) {
        double x = rng.Range(24, 104), y = rng.Range(24, 104);
        double a = rng.Range(0, 6.283);
        Crack(svg, rng, x, y, std::cos(a) * 12, std::sin(a) * 12, 3, top);
        Crack(svg, rng, x, y, -std::cos(a) * 10, -std::sin(a) * 10, 2, top);
    }
    for (int i = 0; i < 5; ++i)
        svg.Circle(rng.Range(12, 116), rng.Range(12, 116), rng.Range(2, 3.5), Paint::Fill(Darker(top, 0.3)));
    return svg.Str();
}

std::string WallSide(const StyleLook& s, bool fragile, int variant) {
    Svg svg(128, 40);
    Rng rng(Seed(s, fragile ? "fragile-side" : "solid-side", variant));
    const std::string side = fragile ? s.fragileSide : s.solidSide;
    svg.Rect(0, 0, 128, 40, Paint::Fill(side));
    svg.Rect(0, 0, 128, 5, Paint::Fill(Lighter(side, 0.2)));
    // Brick courses; fragile bricks are cracked and one is missing.
    for (int row = 0; row < 2; ++row) {
        double y = 6 + row * 17;
        svg.Line(0, y + 16, 128, y + 16, Paint::Line(Darker(side, 0.25), 2));
        for (int k = 0; k < 5; ++k) {
            double x = (row % 2 ? 16 : 0) + k * 32 + (variant % 2) * 8;
            if (x > 0 && x < 128) svg.Line(x, y, x, y + 16, Paint::Line(Darker(side, 0.25), 2));
        }
    }
    if (fragile) {
        double gx = 20 + (variant % 4) * 22;
        svg.Rect(gx, 8, 26, 13, Paint::Fill(Darker(side, 0.45)), 2);
        Crack(svg, rng, rng.Range(60, 110), 6, 6, 8, 3, side);
    }
    svg.Rect(0, 36, 128, 4, Paint::Fill(Ink::Outline, 0.5));
    return svg.Str();
}

std::string WallEdge(const StyleLook& s) {
    Svg svg(128, 8);
    svg.Rect(0, 0, 128, 8, Paint::Fill(Ink::Outline));
    svg.Rect(0, 5, 128, 3, Paint::Fill(Darker(s.solidTop, 0.5)));
    return svg.Str();
}

std::string WallCorner(const StyleLook& s) {
    Svg svg(8, 8);
    svg.Rect(0, 0, 8, 8, Paint::Fill(Ink::Outline));
    return svg.Str();
}

namespace {
void Crate(Svg& svg, const StyleLook& s, double w, double h, int variant) {
    const double m = 6; // a little gap so neighbouring boxes read apart
    svg.Rect(m + 4, m + 6, w - 2 * m, h - 2 * m, Paint::Fill(Ink::Shadow, 0.25), 8);
    svg.Rect(m, m, w - 2 * m, h - 2 * m, Paint::Both(s.boxMain, Ink::Outline, 4), 8);
    svg.Rect(m + 10, m + 10, w - 2 * m - 20, h - 2 * m - 20, Paint::Both(Lighter(s.boxMain, 0.12), s.boxTrim, 4), 4);
    // planks
    int planks = static_cast<int>((h - 2 * m - 20) / 22);
    for (int k = 1; k < planks + 1; ++k) {
        double y = m + 10 + k * (h - 2 * m - 20) / (planks + 1);
        svg.Line(m + 12, y, w - m - 12, y, Paint::Line(Darker(s.boxMain, 0.15), 2));
    }
    if (variant % 2 == 0)
        svg.Line(m + 12, m + 12, w - m - 12, h - m - 12, Paint::Line(s.boxTrim, 7));
    else
        svg.Line(m + 12, h - m - 12, w - m - 12, m + 12, Paint::Line(s.boxTrim, 7));
    for (double cx : {m + 5, w - m - 5})
        for (double cy : {m + 5, h - m - 5}) svg.Circle(cx, cy, 3, Paint::Fill(Lighter(s.boxTrim, 0.4)));
}
} // namespace

std::string BoxSquare(const StyleLook& s, int variant) {
    Svg svg(128, 128);
    Crate(svg, s, 128, 128, variant);
    return svg.Str();
}

std::string BoxRect(const StyleLook& s, int variant) {
    Svg svg(256, 128);
    Crate(svg, s, 256, 128, variant);
    return svg.Str();
}

std::string DoorFront(const StyleLook& s) {
    Svg svg(128, 128);
    svg.Rect(0, 0, 128, 128, Paint::Fill(s.doorFrame));
    svg.Rect(12, 12, 104, 104, Paint::Both(s.doorPanel, Ink::Outline, 4), 6);
    // Two leaves and a lit arrow pointing down into the level.
    svg.Line(64, 14, 64, 114, Paint::Line(Ink::Outline, 3));
    svg.Polygon({{44, 50}, {84, 50}, {64, 84}}, Paint::Fill(s.gate));
    svg.Rect(16, 16, 96, 6, Paint::Fill(Lighter(s.doorPanel, 0.2)));
    return svg.Str();
}

std::string DoorUpSide(const StyleLook& s) {
    Svg svg(128, 32);
    svg.Rect(0, 0, 128, 32, Paint::Fill(Darker(s.doorFrame, 0.1)));
    svg.Rect(4, 6, 120, 20, Paint::Both(s.doorFrame, Ink::Outline, 3), 3);
    for (int k = 0; k < 5; ++k) svg.Circle(18 + k * 23, 16, 3, Paint::Fill(s.gate));
    return svg.Str();
}

std::string DoorRightSide(const StyleLook& s) {
    Svg svg(32, 128);
    svg.Rect(0, 0, 32, 128, Paint::Fill(Darker(s.doorFrame, 0.2)));
    svg.Rect(6, 4, 20, 120, Paint::Both(s.doorFrame, Ink::Outline, 3), 3);
    svg.Line(16, 12, 16, 116, Paint::Line(Lighter(s.doorFrame, 0.2), 3));
    return svg.Str();
}

std::string Gate(const StyleLook& s) {
    // A bar across the cell: posts at both ends and a striped beam; the gate turns for vertical use.
    Svg svg(128, 32);
    svg.Rect(10, 8, 108, 16, Paint::Both(s.gate, Ink::Outline, 3), 4);
    for (int k = 0; k < 6; ++k) {
        double x = 16 + k * 18;
        svg.Polygon({{x, 24}, {x + 8, 24}, {x + 14, 8}, {x + 6, 8}}, Paint::Fill(Ink::Outline, 0.8));
    }
    for (double x : {0.0, 112.0}) svg.Rect(x, 0, 16, 32, Paint::Both(s.doorFrame, Ink::Outline, 3), 4);
    return svg.Str();
}

std::string GrassFront(const StyleLook& s) {
    Svg svg(128, 128);
    Rng rng(Seed(s, "grass"));
    svg.Circle(64, 64, 58, Paint::Fill(Darker(s.grass, 0.25)));
    for (int i = 0; i < 9; ++i) {
        double a = i * 0.698 + rng.Range(-0.2, 0.2), r = rng.Range(18, 38);
        double cx = 64 + std::cos(a) * r, cy = 64 + std::sin(a) * r;
        svg.Circle(cx, cy, rng.Range(20, 26), Paint::Both(s.grass, Darker(s.grass, 0.35), 3));
    }
    svg.Circle(64, 64, 24, Paint::Fill(Lighter(s.grass, 0.1)));
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(22, 106), y = rng.Range(22, 106);
        svg.Path("M" + Num(x - 5) + " " + Num(y + 6) + "L" + Num(x) + " " + Num(y - 6) + "L" + Num(x + 5) + " " +
                     Num(y + 6),
                 Paint::Line(Lighter(s.grass, 0.3), 2.5));
    }
    return svg.Str();
}

std::string GrassSide(const StyleLook& s) {
    Svg svg(128, 32);
    Rng rng(Seed(s, "grass-side"));
    for (int i = 0; i < 12; ++i) {
        double x = 6 + i * 10.5;
        double h = rng.Range(16, 30);
        svg.Polygon({{x - 6, 32}, {x + rng.Range(-3, 3), 32 - h}, {x + 6, 32}},
                    Paint::Both(Darker(s.grass, 0.1 * (i % 3)), Darker(s.grass, 0.4), 2));
    }
    return svg.Str();
}

} // namespace Tools::Art
