// Character painters: the player skins (hooded, carrying a blade) and the guards (capped, carrying
// guns, the shielded kinds with a plate held in front). Every part is drawn on the same 64 x 64
// canvas around the character's centre, so the parts stack at one origin; the character faces +x.
#include <vector>
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"

namespace Tools::Art {

namespace {

const std::vector<CharacterLook>& Players() {
    static const std::vector<CharacterLook> v = {
        {"Shadow", true, "#2b2d42", "#e63946", "#1b1c2b", false, ""},  {"Azure", true, "#1f5fa8", "#ffd166", "#163f70", false, ""},
        {"Crimson", true, "#a4161a", "#f1f1f1", "#6e0d10", false, ""}, {"Jade", true, "#23967f", "#1b2f3a", "#17695a", false, ""},
        {"Snow", true, "#e9ecef", "#3a86ff", "#c9ced6", false, ""},    {"Sunset", true, "#f08a24", "#5a189a", "#b8610f", false, ""},
        {"Violet", true, "#6a3fb5", "#7cf0c8", "#452585", false, ""},  {"Rose", true, "#e05296", "#232030", "#a8336c", false, ""},
    };
    return v;
}

// Kinds A..H, then the tutorial guard. Each kind has its own uniform colour; F, G and H carry shields.
const std::vector<CharacterLook>& Guards() {
    static const std::vector<CharacterLook> v = {
        {"A", false, "#5b7db1", "#dfe7f2", "#34507e", false, ""},
        {"B", false, "#5c9a3a", "#e8f0c0", "#3b6a22", false, ""},
        {"C", false, "#9a6432", "#f2d8a8", "#663e1a", false, ""},
        {"D", false, "#8355b5", "#f0d8ff", "#573184", false, ""},
        {"E", false, "#e0832f", "#40240c", "#a85514", false, ""},
        {"F", false, "#2e9e96", "#e0fffb", "#1c6b65", true, "#b9c6d6"},
        {"G", false, "#c43a31", "#ffe0d8", "#862019", true, "#c9b27a"},
        {"H", false, "#3c3c44", "#f2c230", "#1f1f24", true, "#7a8696"},
        {"Tutorial", false, "#a8b0ba", "#ffffff", "#7c8591", false, ""},
    };
    return v;
}

const double kLine = 3;

void Limb(Svg& svg, Pt from, Pt to, const std::string& color) {
    svg.Line(from.x, from.y, to.x, to.y, Paint::Line(Ink::Outline, 12));
    svg.Line(from.x, from.y, to.x, to.y, Paint::Line(color, 6.5));
}

void Head(Svg& svg, const CharacterLook& c) {
    if (c.player) {
        // Hood knot and ribbon tails behind, then the hood with a face slit in front.
        svg.Path("M20 30 Q8 26 4 18", Paint::Line(Ink::Outline, 7));
        svg.Path("M20 30 Q8 26 4 18", Paint::Line(c.accent, 3.5));
        svg.Path("M20 34 Q10 40 6 48", Paint::Line(Ink::Outline, 7));
        svg.Path("M20 34 Q10 40 6 48", Paint::Line(c.accent, 3.5));
        svg.Circle(32, 32, 15, Paint::Both(c.hat, Ink::Outline, kLine));
        svg.Path("M38 23 Q48 32 38 41 Q42 32 38 23 Z", Paint::Both(Ink::Skin, Ink::Outline, 2));
        svg.Rect(39, 26.5, 4, 3.5, Paint::Fill(Ink::Outline), 1.5);
        svg.Rect(39, 34, 4, 3.5, Paint::Fill(Ink::Outline), 1.5);
        svg.Path("M24 20 Q32 16 40 20", Paint::Line(Lighter(c.hat, 0.3), 2.5));
        return;
    }
    // Ears, the cap's crown and a visor that points the way the guard looks.
    svg.Ellipse(31, 17, 4, 3, Paint::Both(Ink::Skin, Ink::Outline, 2));
    svg.Ellipse(31, 47, 4, 3, Paint::Both(Ink::Skin, Ink::Outline, 2));
    svg.Path("M38 20 Q54 32 38 44 Z", Paint::Both(Darker(c.hat, 0.3), Ink::Outline, kLine));
    svg.Circle(31, 32, 14, Paint::Both(c.hat, Ink::Outline, kLine));
    svg.Circle(31, 32, 5, Paint::Both(c.accent, Ink::Outline, 1.5));
    svg.Path("M22 24 Q28 20 34 21", Paint::Line(Lighter(c.hat, 0.3), 2.5));
}

void Torso(Svg& svg, const CharacterLook& c) {
    if (c.player) {
        svg.Path("M24 30 Q12 33 6 42 Q14 38 24 37 Z", Paint::Both(c.accent, Ink::Outline, 2)); // scarf tail
        svg.Ellipse(30, 32, 13, 23, Paint::Both(c.main, Ink::Outline, kLine));
        svg.Path("M26 12 Q36 32 26 52", Paint::Line(Darker(c.main, 0.25), 3));
        svg.Rect(22, 26, 18, 12, Paint::Both(c.accent, Ink::Outline, 2), 5); // scarf at the neck
        return;
    }
    svg.Ellipse(30, 32, 14, 24, Paint::Both(c.main, Ink::Outline, kLine));
    svg.Path("M22 12 L38 50", Paint::Line(Darker(c.main, 0.3), 4)); // strap
    svg.Rect(34, 14, 6, 6, Paint::Fill(c.accent), 1.5);                // shoulder badge
}

void LeftArm(Svg& svg, const CharacterLook& c) {
    const std::string hand = c.player ? Ink::Skin : Darker(c.main, 0.45);
    if (c.shield) {
        Limb(svg, {30, 12}, {44, 20}, c.main);
        // The plate covers the front: curved, riveted, with a slot to look through.
        svg.Path("M46 4 Q60 32 46 60 L52 60 Q66 32 52 4 Z", Paint::Both(c.shieldColor, Ink::Outline, kLine));
        svg.Path("M50 10 Q61 32 50 54", Paint::Line(Lighter(c.shieldColor, 0.4), 2));
        svg.Rect(55, 28, 4, 8, Paint::Fill(Ink::Outline), 1.5);
        svg.Circle(50.5, 12, 1.8, Paint::Fill(Darker(c.shieldColor, 0.4)));
        svg.Circle(50.5, 52, 1.8, Paint::Fill(Darker(c.shieldColor, 0.4)));
        return;
    }
    if (c.player) {
        Limb(svg, {30, 13}, {42, 14}, c.main);
        svg.Circle(44, 14, 5, Paint::Both(hand, Ink::Outline, 2));
        return;
    }
    Limb(svg, {30, 12}, {44, 27}, c.main);
    svg.Circle(46, 28, 5, Paint::Both(hand, Ink::Outline, 2));
}

void RightArm(Svg& svg, const CharacterLook& c) {
    const std::string hand = c.player ? Ink::Skin : Darker(c.main, 0.45);
    if (c.player) {
        Limb(svg, {30, 51}, {44, 47}, c.main);
        // The blade, held forward.
        svg.Polygon({{48, 44}, {62, 42}, {63, 44}, {48, 48}}, Paint::Both("#e8eef5", Ink::Outline, 2));
        svg.Rect(45, 42, 4, 8, Paint::Fill(c.accent), 1);
        svg.Circle(45, 47, 5, Paint::Both(hand, Ink::Outline, 2));
        return;
    }
    Limb(svg, {30, 52}, {42, 38}, c.main);
    svg.Circle(43, 37, 5, Paint::Both(hand, Ink::Outline, 2));
}

} // namespace

int PlayerSkinCount() { return static_cast<int>(Players().size()); }
const CharacterLook& PlayerSkin(int i) { return Players().at(i); }
int GuardCount() { return static_cast<int>(Guards().size()); }
const CharacterLook& Guard(int i) { return Guards().at(i); }

std::string CharacterPart(const CharacterLook& c, Part part) {
    if (part == Part::Foot) {
        Svg svg(20, 14);
        svg.Ellipse(10, 7, 8, 5, Paint::Both(Darker(c.main, 0.55), Ink::Outline, 2));
        return svg.Str();
    }
    Svg svg(64, 64);
    switch (part) {
    case Part::Head: Head(svg, c); break;
    case Part::Body0: Torso(svg, c); break;
    case Part::Body1: LeftArm(svg, c); break;
    case Part::Body2: RightArm(svg, c); break;
    default: break;
    }
    return svg.Str();
}

std::string Weapon(WeaponKind kind) {
    const Paint body = Paint::Both(Ink::Gun, Ink::Outline, 2.5);
    const Paint light = Paint::Fill(Ink::GunLight);
    switch (kind) {
    case WeaponKind::Pistol: {
        Svg svg(40, 16);
        svg.Rect(2, 3, 30, 9, body, 2);
        svg.Rect(30, 5, 8, 5, body, 1);
        svg.Rect(6, 5, 20, 2.5, light);
        return svg.Str();
    }
    case WeaponKind::Smg: {
        Svg svg(56, 20);
        svg.Rect(2, 4, 40, 10, body, 2);
        svg.Rect(40, 6, 14, 6, body, 1);
        svg.Rect(20, 12, 7, 7, Paint::Both(Ink::GunLight, Ink::Outline, 2), 1); // magazine
        svg.Rect(6, 6, 30, 2.5, light);
        return svg.Str();
    }
    case WeaponKind::Rifle: {
        Svg svg(80, 16);
        svg.Rect(2, 4, 18, 9, Paint::Both("#7a5230", Ink::Outline, 2.5), 3); // stock
        svg.Rect(18, 3, 40, 10, body, 2);
        svg.Rect(56, 6, 22, 4, body, 1);
        svg.Rect(24, 5, 28, 2.5, light);
        return svg.Str();
    }
    case WeaponKind::Shotgun: {
        Svg svg(72, 18);
        svg.Rect(2, 4, 18, 11, Paint::Both("#8a5a32", Ink::Outline, 2.5), 3);
        svg.Rect(18, 3, 50, 6, body, 2);
        svg.Rect(18, 9, 50, 6, body, 2);
        svg.Rect(34, 1, 16, 16, Paint::Both("#6b4424", Ink::Outline, 2), 3); // pump
        return svg.Str();
    }
    case WeaponKind::Sniper: {
        Svg svg(104, 16);
        svg.Rect(2, 5, 20, 9, Paint::Both("#5c5040", Ink::Outline, 2.5), 3);
        svg.Rect(20, 5, 40, 8, body, 2);
        svg.Rect(58, 7, 44, 4, body, 1);
        svg.Rect(28, 1, 24, 6, Paint::Both("#20232b", Ink::Outline, 2), 3); // scope
        svg.Circle(51, 4, 2, Paint::Fill("#7fd4ff"));
        return svg.Str();
    }
    case WeaponKind::Shield: {
        Svg svg(24, 64);
        svg.Path("M4 2 Q22 32 4 62 L12 62 Q30 32 12 2 Z", Paint::Both("#b9c6d6", Ink::Outline, kLine));
        svg.Rect(15, 28, 4, 8, Paint::Fill(Ink::Outline), 1.5);
        return svg.Str();
    }
    }
    return Svg(1, 1).Str();
}

} // namespace Tools::Art
