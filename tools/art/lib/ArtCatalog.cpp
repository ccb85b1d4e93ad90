#include "tools/art/lib/ArtCatalog.h"
#include <map>
#include "tools/art/lib/Painters.h"

namespace Tools::Art {

namespace {

const std::string kTex = "Assets/GameMain/Textures/";
const std::string kUi = "Assets/GameMain/UI/Textures/Kit/";

std::vector<ArtItem> Build() {
    std::vector<ArtItem> v;
    auto add = [&](std::string path, std::string group, std::function<std::string()> make) {
        v.push_back({std::move(path), std::move(group), std::move(make)});
    };

    for (int si = 0; si < StyleCount(); ++si) {
        const StyleLook* s = &StyleByIndex(si);
        const std::string dir = kTex + "Tiles/" + s->name + "/";
        const std::string g = "Style " + s->name;
        add(dir + "FloorInside.svg", g, [s] { return FloorTile(*s, FloorKind::Inside); });
        add(dir + "FloorOutside.svg", g, [s] { return FloorTile(*s, FloorKind::Outside); });
        add(dir + "FloorBoth.svg", g, [s] { return FloorTile(*s, FloorKind::Both); });
        for (int k = 0; k < 4; ++k) {
            // Entries 0 and 1 of the wall list are fragile, 2 and 3 sturdy (see the tile ids the maps use).
            bool fragile = k < 2;
            std::string n = std::to_string(k);
            add(dir + "Wall" + n + "Front.svg", g, [s, fragile, k] { return WallFront(*s, fragile, k); });
            add(dir + "Wall" + n + "Side.svg", g, [s, fragile, k] { return WallSide(*s, fragile, k); });
        }
        add(dir + "Edge.svg", g, [s] { return WallEdge(*s); });
        add(dir + "Corner.svg", g, [s] { return WallCorner(*s); });
        add(dir + "BoxSquare0.svg", g, [s] { return BoxSquare(*s, 0); });
        add(dir + "BoxSquare1.svg", g, [s] { return BoxSquare(*s, 1); });
        add(dir + "BoxRect0.svg", g, [s] { return BoxRect(*s, 0); });
        add(dir + "BoxRect1.svg", g, [s] { return BoxRect(*s, 1); });
        add(dir + "DoorFront.svg", g, [s] { return DoorFront(*s); });
        add(dir + "DoorUpSide.svg", g, [s] { return DoorUpSide(*s); });
        add(dir + "DoorRightSide.svg", g, [s] { return DoorRightSide(*s); });
        add(dir + "Gate.svg", g, [s] { return Gate(*s); });
    }

    static const char* parts[] = {"Head", "Body0", "Body1", "Body2", "Foot"};
    for (int i = 0; i < PlayerSkinCount(); ++i) {
        const CharacterLook* c = &PlayerSkin(i);
        for (int p = 0; p < 5; ++p)
            add(kTex + "Player/" + c->name + "/" + parts[p] + ".svg", "Player " + c->name,
                [c, p] { return CharacterPart(*c, static_cast<Part>(p)); });
    }
    for (int i = 0; i < GuardCount(); ++i) {
        const CharacterLook* c = &Guard(i);
        for (int p = 0; p < 5; ++p)
            add(kTex + "Enemy/" + c->name + "/" + parts[p] + ".svg", "Guard " + c->name,
                [c, p] { return CharacterPart(*c, static_cast<Part>(p)); });
    }

    const std::string w = kTex + "Weapons/";
    add(w + "Pistol.svg", "Weapons", [] { return Weapon(WeaponKind::Pistol); });
    add(w + "Smg.svg", "Weapons", [] { return Weapon(WeaponKind::Smg); });
    add(w + "Rifle.svg", "Weapons", [] { return Weapon(WeaponKind::Rifle); });
    add(w + "Shotgun.svg", "Weapons", [] { return Weapon(WeaponKind::Shotgun); });
    add(w + "Sniper.svg", "Weapons", [] { return Weapon(WeaponKind::Sniper); });
    add(w + "Shield.svg", "Weapons", [] { return Weapon(WeaponKind::Shield); });

    const std::string p = kTex + "Props/";
    add(p + "Gem.svg", "Props", GemSprite);
    add(p + "LifeBall.svg", "Props", LifeBallSprite);
    add(p + "Shell.svg", "Props", ShellSprite);
    add(p + "BulletSmall.svg", "Props", [] { return BulletSprite(BulletKind::Small); });
    add(p + "BulletRifle.svg", "Props", [] { return BulletSprite(BulletKind::Rifle); });
    add(p + "BulletPellet.svg", "Props", [] { return BulletSprite(BulletKind::Pellet); });
    add(p + "BulletSniper.svg", "Props", [] { return BulletSprite(BulletKind::Sniper); });
    add(p + "GoldenKey.svg", "Props", GoldenKey);
    add(p + "GemChest.svg", "Props", [] { return ChestFront(false); });
    add(p + "LifeChest.svg", "Props", [] { return ChestFront(true); });
    add(p + "ChestProgress.svg", "Props", [] { return ChestRing(true); });
    add(p + "ChestProgressBack.svg", "Props", [] { return ChestRing(false); });
    add(p + "ChestCircle.svg", "Props", ChestCircle);
    add(p + "Shiny.svg", "Props", Shiny);
    for (int i = 0; i < 4; ++i) add(p + "ColorBlock" + std::to_string(i) + ".svg", "Props", [i] { return ColorBlock(i); });
    add(p + "BrokenBlock.svg", "Props", BrokenBlock);
    for (int si = 0; si < StyleCount(); ++si) {
        const StyleLook* s = &StyleByIndex(si);
        add(p + "Grass" + s->name + "Front.svg", "Props", [s] { return GrassFront(*s); });
        add(p + "Grass" + s->name + "Side.svg", "Props", [s] { return GrassSide(*s); });
    }

    const std::string e = kTex + "Effects/";
    add(e + "Smoke.svg", "Effects", SmokePuff);
    add(e + "CircleWhite.svg", "Effects", [] { return CircleRing("#ffffff"); });
    add(e + "CircleGold.svg", "Effects", [] { return CircleRing("#f2c230"); });
    add(e + "CircleRed.svg", "Effects", [] { return CircleRing("#ff3b3b"); });
    add(e + "CircleBlue.svg", "Effects", [] { return CircleRing("#3fd8f2"); });
    add(e + "Kill.svg", "Effects", KillBurst);
    add(e + "Injury.svg", "Effects", InjuryBurst);
    add(e + "MuzzleFlash.svg", "Effects", MuzzleFlash);
    add(e + "Explode.svg", "Effects", Explosion);
    add(e + "Selected.svg", "Effects", SelectRing);
    add(e + "HintFinger.svg", "Effects", HintFinger);
    add(e + "HintTouchArea.svg", "Effects", HintTouchArea);
    add(e + "Prompt.svg", "Effects", PromptArrow);
    add(e + "Find.svg", "Effects", FindMark);
    add(e + "Attention.svg", "Effects", AttentionMark);
    add(e + "ViewCone.svg", "Effects", ViewCone);
    add(e + "PathDot.svg", "Effects", PathDot);
    add(e + "PathTarget.svg", "Effects", PathTarget);

    add(kUi + "Panel.svg", "UI", [] { return UiPanel(false); });
    add(kUi + "PanelDark.svg", "UI", [] { return UiPanel(true); });
    static const std::map<std::string, std::string> buttons = {
        {"Green", "#53c653"}, {"Blue", "#3a86ff"}, {"Orange", "#ff9f1c"}, {"Red", "#e63946"}};
    static const char* states[] = {"Normal", "Pressed", "Disabled"};
    for (const auto& [name, color] : buttons)
        for (int st = 0; st < 3; ++st) {
            std::string c = color;
            add(kUi + "Button" + name + states[st] + ".svg", "UI",
                [c, st] { return UiButton(c, static_cast<ButtonState>(st)); });
        }
    for (const char* icon : {"gem", "ticket", "key", "heart", "sound", "music", "effects", "blood", "settings",
                             "close", "lock", "ad", "skin", "home", "clock"}) {
        std::string n = icon;
        std::string title = n;
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
        add(kUi + "Icon" + title + ".svg", "UI", [n] { return UiIcon(n); });
    }
    add(kUi + "ProgressBack.svg", "UI", [] { return UiProgress(false); });
    add(kUi + "ProgressFill.svg", "UI", [] { return UiProgress(true); });
    add(kUi + "Wheel.svg", "UI", UiWheel);
    add(kUi + "WheelPointer.svg", "UI", UiWheelPointer);
    add(kUi + "ChestClosed.svg", "UI", [] { return UiChest(false); });
    add(kUi + "ChestOpen.svg", "UI", [] { return UiChest(true); });
    add(kUi + "ToggleOn.svg", "UI", [] { return UiToggle(true); });
    add(kUi + "ToggleOff.svg", "UI", [] { return UiToggle(false); });
    add(kUi + "ArrowLeft.svg", "UI", [] { return UiArrow(false); });
    add(kUi + "ArrowRight.svg", "UI", [] { return UiArrow(true); });
    return v;
}

} // namespace

const std::vector<ArtItem>& ArtCatalog() {
    static const std::vector<ArtItem> v = Build();
    return v;
}

const ArtItem* FindArt(const std::string& path) {
    for (const auto& a : ArtCatalog())
        if (a.path == path) return &a;
    return nullptr;
}

} // namespace Tools::Art
