// Character painters. Players wear hoods, hats or masks and hold a blade; guards wear caps and
// helmets, carry guns, and the shielded kinds hold a plate across their front. Each part is its
// own sprite, centred where the body template places it; everything faces +x.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"
#include <cmath>
#include <vector>

namespace Tools::Art {

namespace {

const std::vector<CharacterLook>& Players() {
    static const std::vector<CharacterLook> v = {
        {"Rookie", true, "#2e2e36", "#a3a9b3", "#1e1e24", "hood", "#ffffff", false},
        {"Shadow", true, "#3b2a5a", "#a66cff", "#2a1d42", "hood", "#e0c8ff", false},
        {"Ronin", true, "#7a5230", "#2e2a26", "#d9b26a", "straw", "#ffffff", false},
        {"Viper", true, "#2f8f4e", "#1b3a26", "#226b3a", "hood", "#ffd60a", false},
        {"Monk", true, "#f08a24", "#7a1f1f", "#f2c7a0", "bald", "#ffffff", false},
        {"Phantom", true, "#9cc9e8", "#f4f4f4", "#6e9cc0", "mask", "#1b2a3a", false},
        {"Samurai", true, "#b3202a", "#f2c230", "#1d1d22", "kabuto", "#ffffff", false},
        {"Master", true, "#1b1b22", "#d62828", "#15151a", "hood", "#f2c230", false},
    };
    return v;
}

const std::vector<CharacterLook>& Guards() {
    static const std::vector<CharacterLook> v = {
        {"Pistol", false, "#8a8f98", "#2f5fa8", "#2f5fa8", "cap", "", false},
        {"Rifle", false, "#6b7a3a", "#c9d17a", "#4f7a3a", "helmet", "", false},
        {"SMG", false, "#3a3d46", "#e04848", "#1c1c20", "beanie", "", false},
        {"Shotgun", false, "#8c5a2b", "#e0c08a", "#6b3f18", "widehat", "", false},
        {"Sniper", false, "#5a6b3a", "#3a4a22", "#4a5a2e", "camohood", "", false},
        {"ShieldRifle", false, "#2e3a55", "#c9d3e0", "#596273", "heavy", "", true},
        {"ShieldShotgun", false, "#a3262a", "#ffd0c8", "#5a5f6a", "heavy", "", true},
        {"ShieldSniper", false, "#4a4f5a", "#3fe0f2", "#30343c", "visor", "", true},
        {"Novice", false, "#f28c28", "#ffffff", "#f2a94a", "dummy", "", false},
    };
    return v;
}

const std::string& O() {
    return Ink::Outline;
}

// The player's light rim around head and body: the dark outline alone vanishes with a dark skin
// on dark floors and walls, the light rim outside it holds on every floor.
const char* const kPlayerRim = "#f4f6fa";
// Hands and feet get the same rim: a dark glove on a dark floor is otherwise a hole.
constexpr double kRimWidth = 2.8;
constexpr int kRimRoom = 3; // added to each side of a player's hand and foot sprites

void PlayerHand(Svg& svg, const CharacterLook& c, double cx, double cy) {
    svg.Circle(cx, cy, 6.5 + kRimWidth, Paint::Fill(kPlayerRim));
    svg.Circle(cx, cy, 6.5, Paint::Both(c.name == "Monk" ? Ink::Skin : Darker(c.main, 0.3), O(), 2));
}

void Head(Svg& svg, const CharacterLook& c) {
    const double x = 19, y = 19;
    const std::string& h = c.head;
    if (c.player) svg.Circle(x, y, h == "straw" ? 18.9 : 17.4, Paint::Fill(kPlayerRim));
    if (h == "straw") {
        // A wide straw hat hides the head; its cone point sits a little forward.
        svg.Circle(x, y, 17.5, Paint::Both(c.hat, O(), 2.5));
        for (int k = 0; k < 8; ++k) {
            double a = k * 0.785;
            svg.Line(x + 2, y, x + 2 + 16 * std::cos(a), y + 16 * std::sin(a),
                     Paint::Line(Darker(c.hat, 0.25), 1.5));
        }
        svg.Circle(x + 2, y, 5, Paint::Both(Lighter(c.hat, 0.15), O(), 1.5));
        return;
    }
    if (h == "bald" || h == "dummy") {
        svg.Circle(x, y, 15, Paint::Both(h == "bald" ? Ink::Skin : c.hat, O(), 2.5));
        if (h == "bald") {
            svg.Circle(x - 4, y - 6, 4, Paint::Fill(Ink::White, 0.35));
            svg.Circle(x + 8, y - 5, 1.6, Paint::Fill(c.accent));
            svg.Circle(x + 8, y + 5, 1.6, Paint::Fill(c.accent));
        } else {
            // Training dummy: target rings on the crown and a painted visor.
            svg.Circle(x, y, 9, Paint::Line("#ffffff", 3));
            svg.Circle(x, y, 3, Paint::Fill("#e04848"));
            svg.Path("M28 11 Q35 19 28 27", Paint::Line(O(), 3));
        }
        return;
    }
    if (c.player) {
        // Hood (or helmet, or mask) with a face slit and eyes looking ahead.
        if (h == "hood") {
            svg.Path("M6 16 Q0 12 1 6", Paint::Line(O(), 6));
            svg.Path("M6 16 Q0 12 1 6", Paint::Line(c.accent, 3));
        }
        svg.Circle(x, y, 15, Paint::Both(c.hat, O(), 2.5));
        if (h == "kabuto") {
            svg.Path("M24 8 Q34 2 36 10 M24 30 Q34 36 36 28", Paint::Line(c.accent, 3.5)); // crest horns
            svg.Path("M27 10 Q34 19 27 28", Paint::Line(Lighter(c.hat, 0.3), 3));
        } else if (h == "mask") {
            svg.Circle(x + 1, y, 12, Paint::Both(c.accent, O(), 2));
        } else {
            svg.Path("M26 10 Q36 19 26 28 Q29 19 26 10 Z", Paint::Both(Ink::Skin, O(), 1.5));
        }
        svg.Circle(h == "mask" ? 27 : 29, y - 4, 1.8, Paint::Fill(c.eyes == "#ffffff" ? O() : c.eyes));
        svg.Circle(h == "mask" ? 27 : 29, y + 4, 1.8, Paint::Fill(c.eyes == "#ffffff" ? O() : c.eyes));
        svg.Path("M10 9 Q16 5 22 6", Paint::Line(Lighter(c.hat, 0.3), 2));
        return;
    }
    // Guards: ears, then the headwear; a brim or visor points the way they look.
    svg.Ellipse(18, 5.5, 3.5, 2.5, Paint::Both(Ink::Skin, O(), 1.5));
    svg.Ellipse(18, 32.5, 3.5, 2.5, Paint::Both(Ink::Skin, O(), 1.5));
    if (h == "cap") svg.Path("M24 8 Q40 19 24 30 Z", Paint::Both(Darker(c.hat, 0.3), O(), 2.5));
    if (h == "widehat") svg.Ellipse(x, y, 18, 18, Paint::Both(Darker(c.hat, 0.2), O(), 2.5));
    // Each kind's headwear has its own outline, so kinds read apart without their colours.
    if (h == "helmet") svg.Circle(x - 1, y, 17, Paint::Both(Darker(c.hat, 0.35), O(), 2.5)); // steel rim
    if (h == "camohood") {
        std::vector<Pt> rag;
        for (int k = 0; k < 20; ++k) {
            double a = k * 3.14159265 / 10, r = k % 2 ? 13.5 : 18;
            rag.push_back({x - 1 + r * std::cos(a), y + r * std::sin(a)});
        }
        svg.Polygon(rag, Paint::Both(Darker(c.hat, 0.2), O(), 2)); // ragged ghillie hood
    }
    svg.Circle(x - (h == "widehat" ? 0 : 1), y, h == "heavy" ? 15.5 : 13.5, Paint::Both(c.hat, O(), 2.5));
    if (h == "helmet") {
        svg.Path("M9 10 Q19 4 29 10", Paint::Line(Darker(c.hat, 0.3), 2.5));
        svg.Rect(16, 15, 6, 8, Paint::Fill(c.accent), 1.5);
    } else if (h == "beanie") {
        for (int k = 0; k < 4; ++k)
            svg.Line(8 + k * 6, 10, 8 + k * 6, 28, Paint::Line(Lighter(c.hat, 0.15), 2));
        svg.Circle(16, 19, 3.5, Paint::Fill(c.accent));
    } else if (h == "camohood") {
        for (auto [cx, cy] : std::vector<Pt>{{12, 12}, {22, 24}, {10, 25}, {24, 12}})
            svg.Circle(cx, cy, 3.5, Paint::Fill(c.accent));
        svg.Circle(30, 19, 3.5, Paint::Both("#7fd4ff", O(), 1.5)); // scope eye
    } else if (h == "visor") {
        // Night-sight tubes standing out in front: the shielded sniper's mark.
        svg.Rect(24, 8, 12, 8, Paint::Both(c.hat, O(), 2), 2);
        svg.Rect(24, 22, 12, 8, Paint::Both(c.hat, O(), 2), 2);
        svg.Circle(34, 12, 2.5, Paint::Fill(c.accent));
        svg.Circle(34, 26, 2.5, Paint::Fill(c.accent));
    } else if (h == "heavy") {
        svg.Rect(24, 11, 6, 16, Paint::Both(c.accent, O(), 1.5), 2); // face guard
        svg.Path("M8 12 Q18 5 26 10", Paint::Line(Lighter(c.hat, 0.3), 2.5));
    } else if (h == "widehat") {
        svg.Path("M10 12 Q18 8 26 12", Paint::Line(c.accent, 3));
    } else {
        svg.Path("M9 12 Q16 7 23 9", Paint::Line(Lighter(c.hat, 0.3), 2));
        svg.Circle(17, 19, 3.5, Paint::Both(c.accent, O(), 1.2));
    }
}

void Body(Svg& svg, const CharacterLook& c) {
    if (c.player) {
        svg.Ellipse(19, 32, 17.4, 31.4, Paint::Fill(kPlayerRim));
        svg.Ellipse(19, 32, 15, 29, Paint::Both(c.main, O(), 2.5));
        svg.Path("M15 6 Q26 32 15 58", Paint::Line(Darker(c.main, 0.25), 2.5));
        if (c.name == "Master") svg.Ellipse(19, 32, 11.5, 25.5, Paint::Line(Ink::Gold, 2));
        if (c.name == "Samurai")
            for (int k = 0; k < 4; ++k)
                svg.Line(8, 14 + k * 12, 30, 14 + k * 12, Paint::Line(Darker(c.main, 0.35), 2.5));
        // Scarf or sash across the chest, its tail trailing behind.
        svg.Path("M12 30 Q4 36 1 48", Paint::Line(O(), 7));
        svg.Path("M12 30 Q4 36 1 48", Paint::Line(c.accent, 4));
        svg.Rect(10, 25, 18, 12, Paint::Both(c.accent, O(), 2), 5);
        return;
    }
    svg.Ellipse(20, 32, 16, 29, Paint::Both(c.main, O(), 2.5));
    if (c.shield) {
        // Riot armour: shoulder plates and a chest plate.
        svg.Ellipse(20, 10, 10, 7, Paint::Both(Lighter(c.main, 0.2), O(), 2));
        svg.Ellipse(20, 54, 10, 7, Paint::Both(Lighter(c.main, 0.2), O(), 2));
        svg.Rect(16, 22, 14, 20, Paint::Both(Darker(c.main, 0.2), O(), 2), 4);
    } else if (c.name == "Novice") {
        svg.Circle(22, 32, 10, Paint::Line(Ink::White, 3));
        svg.Circle(22, 32, 4, Paint::Fill("#e04848"));
    } else {
        svg.Path("M12 8 L30 56", Paint::Line(Darker(c.main, 0.35), 4)); // strap
        svg.Rect(24, 12, 7, 6, Paint::Fill(c.accent), 1.5);             // badge
        if (c.name == "Sniper")
            for (auto [cx, cy] : std::vector<Pt>{{12, 20}, {24, 44}, {14, 46}, {26, 26}})
                svg.Circle(cx, cy, 4, Paint::Fill(c.accent));
    }
}

void Arm(Svg& svg, const CharacterLook& c, double cx, double cy) {
    // A sleeve running forward to a gloved hand.
    svg.Line(cx - 10, cy, cx + 2, cy, Paint::Line(O(), 13));
    svg.Line(cx - 10, cy, cx + 2, cy, Paint::Line(c.main, 8));
    svg.Circle(cx + 5, cy, 5.5, Paint::Both(Darker(c.main, 0.5), O(), 2));
}

} // namespace

int PlayerSkinCount() {
    return static_cast<int>(Players().size());
}
const CharacterLook& PlayerSkin(int i) {
    return Players().at(i);
}
int GuardCount() {
    return static_cast<int>(Guards().size());
}
const CharacterLook& Guard(int i) {
    return Guards().at(i);
}

std::string CharacterPart(const CharacterLook& c, Part part) {
    switch (part) {
    case Part::Head: {
        Svg svg(38, 38);
        Head(svg, c);
        return svg.Str();
    }
    case Part::Body: {
        Svg svg(c.player ? 38 : 40, 64);
        Body(svg, c);
        return svg.Str();
    }
    case Part::Foot: {
        // A player's hand and foot are drawn kRimRoom px in from the sprite's edge, room for the rim;
        // the sprite grows by as much on every side, so its centre (where the template puts it) stays.
        const double m = c.player ? kRimRoom : 0;
        Svg svg(static_cast<int>(22 + 2 * m), static_cast<int>(14 + 2 * m));
        if (c.player) svg.Ellipse(11 + m, 7 + m, 9.5 + kRimWidth, 5.5 + kRimWidth, Paint::Fill(kPlayerRim));
        svg.Ellipse(11 + m, 7 + m, 9.5, 5.5, Paint::Both(Darker(c.main, 0.55), O(), 2));
        svg.Ellipse(14 + m, 5.5 + m, 4, 2, Paint::Fill(Ink::White, 0.2));
        return svg.Str();
    }
    case Part::Left:
        if (c.player) {
            Svg svg(16 + 2 * kRimRoom, 16 + 2 * kRimRoom);
            PlayerHand(svg, c, 8 + kRimRoom, 8 + kRimRoom);
            return svg.Str();
        }
        if (c.shield) {
            // The plate spans the guard's whole front: this sprite is centred on the left arm, so the
            // plate runs from just left of it to well past the right side.
            Svg svg(56, 128);
            Arm(svg, c, 30, 64);
            const std::string plate = Mix("#9fb0c4", c.main, 0.25);
            svg.Path("M38 56 Q50 91 38 126 L50 126 Q62 91 50 56 Z", Paint::Both(plate, O(), 3));
            svg.Path("M42 62 Q53 91 42 120", Paint::Line(Lighter(plate, 0.5), 2.5));
            svg.Path("M47 58 Q58 91 47 124", Paint::Line(c.accent, 2.5));
            svg.Rect(49, 84, 5, 14, Paint::Fill(O()), 2); // view slot
            return svg.Str();
        }
        [[fallthrough]];
    case Part::Right:
        if (c.player) {
            const double m = kRimRoom;
            Svg svg(45 + 2 * kRimRoom, 16 + 2 * kRimRoom);
            svg.BeginGroup(Translate(m, m));
            svg.Polygon({{12, 6}, {40, 5}, {44, 8}, {40, 11}, {12, 10}}, Paint::Both("#e8eef5", O(), 1.8));
            svg.Line(16, 8, 38, 8, Paint::Line("#b8c4d0", 1.2));
            svg.Rect(11, 2, 4, 12, Paint::Fill(c.accent), 1); // hand guard
            svg.EndGroup();
            PlayerHand(svg, c, 7 + m, 8 + m);
            return svg.Str();
        }
        {
            Svg svg(24, 16);
            Arm(svg, c, 14, 8);
            return svg.Str();
        }
    }
    return Svg(1, 1).Str();
}

namespace {
// Grip to muzzle, in pixels.
int WeaponReach(WeaponKind kind) {
    switch (kind) {
    case WeaponKind::Pistol:
    case WeaponKind::Training:
        return 36;
    case WeaponKind::Smg:
        return 44;
    case WeaponKind::Shotgun:
        return 52;
    case WeaponKind::Rifle:
        return 56;
    case WeaponKind::Sniper:
        return 70;
    }
    return 36;
}
} // namespace

std::string Weapon(WeaponKind kind) {
    // The sprite is twice the reach wide, so its centre is the grip: the guard template holds the
    // gun there, in the hand, and the game puts the muzzle (where bullets leave) at the right edge.
    // Each kind has its own outline: length, thickness, stock, magazine, barrels, scope.
    const int reach = WeaponReach(kind);
    Svg svg(2 * reach, 24);
    const double g = reach, m = 2 * reach - 1.5; // grip and muzzle x
    const Paint body = Paint::Both(Ink::Gun, O(), 2.5);
    const Paint light = Paint::Fill(Ink::GunLight);
    const std::string wood = "#8a5a32", woodDark = "#6b4424";
    switch (kind) {
    case WeaponKind::Pistol:
        // Short and blocky: a grip in the hand and a slide with a bright top.
        svg.Rect(g - 7, 5, 14, 14, body, 3);
        svg.Rect(g - 4, 6, m - g + 4, 12, body, 2.5);
        svg.Rect(g, 9, m - g - 6, 3, light, 1.5);
        svg.Rect(m - 5, 8.5, 5, 7, Paint::Both("#20232b", O(), 1.5), 1);
        break;
    case WeaponKind::Smg:
        // Compact body with a perforated shroud, a magazine sticking out sideways and a wire stock.
        svg.Path("M" + Num(g - 22) + " 8 L" + Num(g - 6) + " 8 M" + Num(g - 22) + " 16 L" + Num(g - 6) +
                     " 16 M" + Num(g - 22) + " 8 L" + Num(g - 22) + " 16",
                 Paint::Line(O(), 3));
        svg.Rect(g + 6, 15, 8, 9, Paint::Both(Ink::GunLight, O(), 2), 1.5); // magazine
        svg.Rect(g - 7, 5, m - g - 8, 14, body, 2.5);
        svg.Rect(m - 18, 8, 18, 8, body, 1.5);
        for (double x = m - 14; x < m - 2; x += 5)
            svg.Circle(x, 12, 1.4, Paint::Fill(O()));
        svg.Rect(g - 3, 8, 14, 3, light, 1.5);
        break;
    case WeaponKind::Rifle:
        // Wooden stock, thick receiver, curved magazine, long handguard, front sight: no scope.
        svg.Path("M" + Num(g + 2) + " 18 Q" + Num(g + 6) + " 24 " + Num(g + 14) + " 23 L" + Num(g + 15) +
                     " 17 Z",
                 Paint::Both(Ink::Gun, O(), 2)); // magazine
        svg.Rect(g - 28, 6, 24, 12, Paint::Both(wood, O(), 2.5), 3);
        svg.Rect(g - 6, 4, 28, 16, body, 2.5);
        svg.Rect(g + 20, 7, 24, 10, Paint::Both("#4b5263", O(), 2.5), 2);
        svg.Rect(g + 42, 10, m - g - 44, 4, body, 1);
        svg.Rect(m - 6, 7, 5, 10, body, 1);
        svg.Rect(g - 2, 7, 20, 3, light, 1.5);
        break;
    case WeaponKind::Shotgun:
        // Two fat barrels side by side, a wooden pump and stock: the widest gun.
        svg.Rect(g - 28, 5, 25, 14, Paint::Both(wood, O(), 2.5), 3);
        svg.Rect(g - 5, 3, 16, 18, body, 2.5);
        svg.Rect(g + 9, 3, m - g - 9, 8, body, 2);
        svg.Rect(g + 9, 13, m - g - 9, 8, body, 2);
        svg.Rect(g + 18, 1, 16, 22, Paint::Both(woodDark, O(), 2.5), 3); // pump
        for (double y : {7.0, 17.0})
            svg.Circle(m - 3, y, 2, Paint::Fill("#15161a"));
        break;
    case WeaponKind::Sniper:
        // The longest: a long thin barrel with a big muzzle brake, a scope over the receiver.
        svg.Rect(g - 34, 7, 30, 10, Paint::Both("#5c5040", O(), 2.5), 3);
        svg.Rect(g - 6, 7, 22, 10, body, 2);
        svg.Rect(g + 14, 10, m - g - 22, 4, body, 1);
        svg.Rect(m - 10, 6, 10, 12, body, 1.5); // muzzle brake
        svg.Line(m - 5, 7, m - 5, 17, Paint::Line(O(), 1.5));
        svg.Rect(g - 6, 3, 30, 18, Paint::Both("#20232b", O(), 2.5), 8); // scope
        svg.Rect(g + 20, 5, 5, 14, Paint::Fill("#7fd4ff"), 2);
        svg.Rect(g - 2, 6, 18, 3, light, 1.5);
        break;
    case WeaponKind::Training:
        svg.Rect(g - 7, 5, 14, 14, Paint::Both("#f28c28", O(), 2.5), 4);
        svg.Rect(g - 4, 6, m - g + 4, 12, Paint::Both("#f28c28", O(), 2.5), 4);
        svg.Rect(m - 7, 8, 7, 8, Paint::Both("#ffd166", O(), 2), 1.5);
        svg.Circle(g + 12, 12, 3, Paint::Fill(Ink::White));
        break;
    }
    return svg.Str();
}

} // namespace Tools::Art
