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
constexpr double kRimWidth = 2;
constexpr int kRimRoom = 2; // added to each side of a player's hand and foot sprites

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
        // A player's parts are drawn 2 px in from the sprite's edge, room for the rim; the sprite
        // grows by the same on every side, so its centre (where the template puts it) stays put.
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

std::string Weapon(WeaponKind kind) {
    // All share a 52 x 13 box with the muzzle at the right end; the silhouettes differ.
    Svg svg(52, 13);
    const Paint body = Paint::Both(Ink::Gun, O(), 2);
    const Paint light = Paint::Fill(Ink::GunLight);
    switch (kind) {
    case WeaponKind::Pistol:
        // Held at the left end, where the hands are, like every other gun.
        svg.Rect(2, 3, 12, 7, body, 2); // grip in the hands
        svg.Rect(10, 2.5, 32, 8, body, 2);
        svg.Rect(40, 4, 11, 5, body, 1);
        svg.Rect(14, 4.5, 22, 2, light);
        break;
    case WeaponKind::Smg:
        svg.Rect(10, 2.5, 32, 8, body, 2);
        svg.Rect(40, 4.5, 11, 4, body, 1);
        svg.Rect(22, 7, 6, 6, Paint::Both(Ink::GunLight, O(), 1.5), 1);
        svg.Rect(2, 4, 9, 5, Paint::Both(Ink::Gun, O(), 1.5), 1);
        break;
    case WeaponKind::Rifle:
        // Short and thick, a curved magazine below and a front sight block: no scope.
        svg.Rect(1, 3, 14, 7, Paint::Both("#7a5230", O(), 2), 2);
        svg.Rect(13, 2, 26, 9, body, 2);
        svg.Rect(37, 4, 14, 5, body, 1);
        svg.Rect(44, 1.5, 4, 10, body, 1);
        svg.Path("M22 10 Q24 13.5 31 12.5", Paint::Line(O(), 4));
        break;
    case WeaponKind::Shotgun:
        svg.Rect(1, 2.5, 12, 8, Paint::Both("#8a5a32", O(), 2), 2);
        svg.Rect(12, 1.5, 39, 5, body, 1.5);
        svg.Rect(12, 6.5, 39, 5, body, 1.5);
        svg.Rect(26, 0.5, 11, 12, Paint::Both("#6b4424", O(), 1.5), 2);
        break;
    case WeaponKind::Sniper:
        // A long thin barrel with a muzzle brake and a big scope over the stock.
        svg.Rect(1, 4, 12, 6, Paint::Both("#5c5040", O(), 2), 2);
        svg.Rect(12, 5, 14, 5, body, 1.5);
        svg.Rect(24, 6, 24, 2.5, body, 1);
        svg.Rect(46, 4, 5.5, 6, body, 1);                               // muzzle brake
        svg.Rect(8, 0.5, 20, 5, Paint::Both("#20232b", O(), 1.5), 2.5); // scope
        svg.Circle(27, 3, 1.8, Paint::Fill("#7fd4ff"));
        break;
    case WeaponKind::Training:
        svg.Rect(2, 3, 12, 7, Paint::Both("#f28c28", O(), 2), 3);
        svg.Rect(10, 3, 32, 7, Paint::Both("#f28c28", O(), 2), 3);
        svg.Rect(40, 4.5, 10, 4, Paint::Both("#ffd166", O(), 1.5), 1);
        svg.Circle(24, 6.5, 2, Paint::Fill(Ink::White));
        break;
    }
    return svg.Str();
}

} // namespace Tools::Art
