// The art of the meta-game's forms that the UI kit does not have: the menu's hero spot and the
// shop's item cards for a skin in use or selected, owned, and locked.
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Svg.h"

namespace Tools::Art {

std::string UiHeroSpot() {
    Svg svg(260, 230);
    svg.Ellipse(130, 206, 96, 18, Paint::Fill(Ink::Shadow, 0.3));
    svg.Circle(130, 110, 104, Paint::Both("#fdf3e1", Ink::Outline, 6, 0.9));
    svg.Circle(130, 110, 84, Paint::Fill("#ffd166", 0.55));
    return svg.Str();
}

std::string UiShopItem(int state) {
    // 0 in use or selected, 1 owned, 2 locked.
    const std::string fill = state == 0 ? "#fff3c4" : state == 1 ? "#fdf3e1" : "#b9b4c6";
    const std::string edge = state == 0 ? "#f2c230" : Ink::Outline;
    Svg svg(330, 190);
    svg.Rect(6, 10, 320, 176, Paint::Fill(Ink::Shadow, 0.3), 24);
    svg.Rect(5, 5, 320, 174, Paint::Both(fill, edge, state == 0 ? 8 : 6), 24);
    svg.Rect(20, 16, 290, 14, Paint::Fill(Ink::White, 0.4), 7);
    return svg.Str();
}

} // namespace Tools::Art
