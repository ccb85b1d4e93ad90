/*
 * Holds the list of sprites the art tools can make, pairing a repository path and a display group
 * with a function that returns the picture's text. The list is filled once, on the first call, and
 * then shared read-only by the lookups here and by the tools that walk it. Filling it draws
 * nothing: a painter runs only when someone calls an item's make. Paths decide where artgen writes
 * and what a manifest entry matches, while groups and their order shape the contact sheet.
 */
#include "tools/art/lib/ArtCatalog.h"
#include "tools/art/lib/Painters.h"
#include "tools/art/lib/Palette.h"
#include <map>

namespace Tools::Art {

namespace {

// Relative to the repository root and ending in a slash, so a file name can be appended directly.
// Both strings are set up during static initialisation, so ArtCatalog should not be called from
// another file's static initialiser, which may run earlier.
const std::string kTex = "Assets/GameMain/Textures/";
const std::string kUi = "Assets/GameMain/UI/Textures/Kit/";

// The order of the add calls is visible outside: the contact sheet shows groups in the order they
// first appear here. A new sprite needs a path not used before, since FindArt stops at the first
// match.
std::vector<ArtItem> Build() {
    std::vector<ArtItem> v;
    auto add = [&](std::string path, std::string group, std::function<std::string()> make) {
        v.push_back({std::move(path), std::move(group), std::move(make)});
    };

    for (int si = 0; si < StyleCount(); ++si) {
        // The painters run long after this loop has ended, so they capture the pointer by value.
        // The look it points to has to live as long as the catalogue.
        const StyleLook* s = &StyleByIndex(si);
        // The file prefix and the second half of the group name must stay the same word. The
        // contact sheet removes it from labels, so X_FloorInside.svg in the group "Style X" is
        // shown as FloorInside.svg.
        const std::string d = kTex + "Style/" + s->name + "_";
        const std::string g = "Style " + s->name;
        add(d + "FloorInside.svg", g, [s] { return FloorTile(*s, FloorKind::Inside); });
        add(d + "FloorOutside.svg", g, [s] { return FloorTile(*s, FloorKind::Outside); });
        add(d + "FloorThreshold.svg", g, [s] { return FloorTile(*s, FloorKind::Threshold); });
        // The index picks both the letter and the painter's variant, so k = 2 gives
        // WallC_Front.svg and WallC_Side.svg, both drawn with 2.
        for (int k = 0; k < 4; ++k) {
            // A and B are fragile, C and D sturdy: the maps give fragile walls the ids 200 and 201 and
            // sturdy walls 222 and 223, so each kind lands on its own entries of the one list.
            std::string n(1, static_cast<char>('A' + k));
            add(d + "Wall" + n + "_Front.svg", g, [s, k] { return WallFront(*s, k); });
            add(d + "Wall" + n + "_Side.svg", g, [s, k] { return WallSide(*s, k); });
        }
        add(d + "WallEdge.svg", g, [s] { return WallEdge(*s); });
        add(d + "WallCorner.svg", g, [s] { return WallCorner(*s); });
        add(d + "BoxSquareA.svg", g, [s] { return BoxSquare(*s, 0); });
        add(d + "BoxSquareB.svg", g, [s] { return BoxSquare(*s, 1); });
        add(d + "BoxLong.svg", g, [s] { return BoxLong(*s); });
        add(d + "Door_Front.svg", g, [s] { return DoorFront(*s); });
        add(d + "Door_UpSide.svg", g, [s] { return DoorUpSide(*s); });
        add(d + "Door_RightSide.svg", g, [s] { return DoorRightSide(*s); });
    }
    const std::string t = kTex + "Tile/";
    // Painters that need an argument are wrapped in a lambda; those without one are passed as they
    // are.
    add(t + "BoxShadowSquare.svg", "Tiles", [] { return BoxShadow(false); });
    add(t + "BoxShadowLong.svg", "Tiles", [] { return BoxShadow(true); });
    add(t + "GateFrame.svg", "Tiles", GateFrame);
    add(t + "GatePanel.svg", "Tiles", GatePanel);
    add(t + "GlassDoor.svg", "Tiles", GlassDoor);
    add(t + "GrassBase.svg", "Tiles", GrassBase);
    add(t + "GrassTop.svg", "Tiles", GrassTop);
    add(t + "FrozenBomb.svg", "Tiles", FrozenBomb);
    add(t + "TimeBomb.svg", "Tiles", TimeBomb);

    for (int i = 0; i < PlayerSkinCount(); ++i) {
        // The part suffixes are a contract with the contact sheet, which finds pieces by endings
        // such as _HandLeft.svg to assemble the figure. One foot sprite is enough, as it is placed
        // twice.
        const CharacterLook* c = &PlayerSkin(i);
        const std::string d = kTex + "Player/" + c->name + "_", g = "Player " + c->name;
        add(d + "Head.svg", g, [c] { return CharacterPart(*c, Part::Head); });
        add(d + "Body.svg", g, [c] { return CharacterPart(*c, Part::Body); });
        add(d + "HandLeft.svg", g, [c] { return CharacterPart(*c, Part::Left); });
        add(d + "HandRight.svg", g, [c] { return CharacterPart(*c, Part::Right); });
        add(d + "Foot.svg", g, [c] { return CharacterPart(*c, Part::Foot); });
    }
    // Guards use the same Left and Right parts as players but name the files Arm instead of Hand.
    // The contact sheet also takes the text before the first underscore, such as Pistol in
    // Pistol_Head.svg, to choose the gun the guard holds.
    for (int i = 0; i < GuardCount(); ++i) {
        const CharacterLook* c = &Guard(i);
        const std::string d = kTex + "Enemy/" + c->name + "_", g = "Guard " + c->name;
        add(d + "Head.svg", g, [c] { return CharacterPart(*c, Part::Head); });
        add(d + "Body.svg", g, [c] { return CharacterPart(*c, Part::Body); });
        add(d + "ArmLeft.svg", g, [c] { return CharacterPart(*c, Part::Left); });
        add(d + "ArmRight.svg", g, [c] { return CharacterPart(*c, Part::Right); });
        add(d + "Foot.svg", g, [c] { return CharacterPart(*c, Part::Foot); });
    }
    const std::string e = kTex + "Enemy/";
    add(e + "FovCone_Normal.svg", "View cones", [] { return FovCone(60, 512, 591); });
    add(e + "FovCone_Long.svg", "View cones", [] { return FovCone(30, 832, 446); });
    add(e + "FovCone_Wide.svg", "View cones", [] { return FovCone(100, 384, 588); });
    // Keeps the 60 of the Normal cone and halves the other two numbers: 512 becomes 256, and 591
    // becomes 296 after rounding.
    add(e + "FovCone_Novice.svg", "View cones", [] { return FovCone(60, 256, 296); });

    const std::string w = kTex + "Weapon/";
    // The contact sheet builds these file names itself when it arms a guard, so a renamed weapon
    // would be left out of the assembled figure without an error.
    add(w + "Pistol.svg", "Weapons", [] { return Weapon(WeaponKind::Pistol); });
    add(w + "SMG.svg", "Weapons", [] { return Weapon(WeaponKind::Smg); });
    add(w + "Rifle.svg", "Weapons", [] { return Weapon(WeaponKind::Rifle); });
    add(w + "Shotgun.svg", "Weapons", [] { return Weapon(WeaponKind::Shotgun); });
    add(w + "Sniper.svg", "Weapons", [] { return Weapon(WeaponKind::Sniper); });
    add(w + "Training.svg", "Weapons", [] { return Weapon(WeaponKind::Training); });

    const std::string b = kTex + "Bullet/";
    add(b + "BulletPistol.svg", "Bullets", [] { return BulletSprite(BulletKind::Pistol); });
    add(b + "BulletSMG.svg", "Bullets", [] { return BulletSprite(BulletKind::Smg); });
    add(b + "BulletRifle.svg", "Bullets", [] { return BulletSprite(BulletKind::Rifle); });
    add(b + "BulletPellet.svg", "Bullets", [] { return BulletSprite(BulletKind::Pellet); });
    add(b + "BulletSniper.svg", "Bullets", [] { return BulletSprite(BulletKind::Sniper); });
    add(b + "BulletTraining.svg", "Bullets", [] { return BulletSprite(BulletKind::Training); });
    add(b + "ShellSmall.svg", "Bullets", [] { return ShellSprite(ShellKind::Small); });
    add(b + "ShellRifle.svg", "Bullets", [] { return ShellSprite(ShellKind::Rifle); });
    add(b + "ShellShotgun.svg", "Bullets", [] { return ShellSprite(ShellKind::Shotgun); });

    const std::string p = kTex + "Props/";
    add(p + "Gem.svg", "Props", GemSprite);
    add(p + "LifeBall.svg", "Props", LifeBallSprite);
    add(p + "GoldenKey.svg", "Props", GoldenKey);
    add(p + "DiamondChest.svg", "Props", [] { return ChestFront(false); });
    add(p + "LifeChest.svg", "Props", [] { return ChestFront(true); });
    add(p + "ChestProgress.svg", "Props", ChestProgress);
    add(p + "ChestCircle.svg", "Props", ChestCircle);
    add(p + "ChestShiny.svg", "Props", ChestShiny);
    // Folder and group are independent: these files live under Block but are shown with the props.
    const std::string k = kTex + "Block/";
    add(k + "ColorBlockBlue.svg", "Props", [] { return ColorBlock("#2f7bff"); });
    add(k + "ColorBlockGreen.svg", "Props", [] { return ColorBlock("#22b35e"); });
    add(k + "ColorBlockRed.svg", "Props", [] { return ColorBlock("#f0463c"); });
    add(k + "ColorBlockYellow.svg", "Props", [] { return ColorBlock("#ffc21a"); });
    add(k + "Debris.svg", "Props", Debris);

    const std::string f = kTex + "Effects/";
    add(f + "Blood.svg", "Effects", BloodSplat);
    add(f + "EatKey.svg", "Effects", [] { return EffectSprite(EffectKind::KeyTaken); });
    add(f + "EnterGame.svg", "Effects", [] { return EffectSprite(EffectKind::Appear); });
    add(f + "Explode.svg", "Effects", Explosion);
    add(f + "Frost.svg", "Effects", [] { return EffectSprite(EffectKind::Frost); });
    // Shares its file name with the gem in Props. The two stay distinct because lookups compare
    // the whole path.
    add(f + "Gem.svg", "Effects", [] { return SparkleIcon("gem", 40); });
    add(f + "HintArea.svg", "Effects", HintArea);
    add(f + "HintFinger.svg", "Effects", HintFinger);
    add(f + "Injuried.svg", "Effects", [] { return EffectSprite(EffectKind::Hurt); });
    add(f + "Key.svg", "Effects", [] { return SparkleIcon("key", 48); });
    add(f + "KillEnemy.svg", "Effects", [] { return EffectSprite(EffectKind::Kill); });
    add(f + "LifeBall.svg", "Effects", [] { return SparkleIcon("life", 40); });
    add(f + "MuzzleFlash.svg", "Effects", MuzzleFlash);
    add(f + "MuzzleSmoke.svg", "Effects", [] { return SmokePuff(SmokeKind::Shot); });
    add(f + "Phiz.svg", "Effects", PhizBubble);
    add(f + "Prompt.svg", "Effects", PromptArrow);
    add(f + "SelectedRing.svg", "Effects", SelectRing);
    add(f + "Shell.svg", "Effects", [] { return ShellSprite(ShellKind::Small); });
    add(f + "Smoke.svg", "Effects", [] { return SmokePuff(SmokeKind::Dust); });
    add(f + "SmokePuff.svg", "Effects", [] { return SmokePuff(SmokeKind::Cloud); });
    add(f + "TriggerTrap.svg", "Effects", [] { return EffectSprite(EffectKind::Trap); });
    add(f + "UnlockBox.svg", "Effects", [] { return EffectSprite(EffectKind::ChestOpen); });

    add(kUi + "Panel.svg", "UI", [] { return UiPanel(false); });
    add(kUi + "PanelDark.svg", "UI", [] { return UiPanel(true); });
    // A map iterates in key order, so the buttons are added as Blue, Green, Orange, Red, with
    // three states for each colour.
    static const std::map<std::string, std::string> buttons = {
        {"Green", "#53c653"}, {"Blue", "#3a86ff"}, {"Orange", "#ff9f1c"}, {"Red", "#e63946"}};
    // Must follow the numeric order of ButtonState, because the index is cast to it below. A
    // reordered enum would put pictures under the wrong state names.
    static const char* states[] = {"Normal", "Pressed", "Disabled"};
    for (const auto& [name, color] : buttons)
        for (int st = 0; st < 3; ++st) {
            // A plain copy for the lambda to own, as a structured binding cannot be captured
            // before C++20.
            std::string c = color;
            add(kUi + "Button" + name + states[st] + ".svg", "UI",
                [c, st] { return UiButton(c, static_cast<ButtonState>(st)); });
        }
    for (const char* icon : {"gem", "ticket", "key", "heart", "sound", "music", "effects", "blood",
                             "settings", "close", "lock", "ad", "skin", "home", "clock"}) {
        std::string n = icon;
        std::string title = n;
        // Only the file name gets the capital: "gem" becomes IconGem.svg while the painter still
        // receives "gem". The arithmetic needs a name that starts with a lowercase ASCII letter.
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
    // Outside the Kit folder, so IsUiKitPath is false for these. With a manifest present, artgen
    // asks for them only if the manifest names them, whereas Kit sprites are always asked for.
    const std::string forms = "Assets/GameMain/UI/Textures/Forms/";
    add(forms + "LeadRing.svg", "UI Forms", UiLeadRing);
    add(forms + "Finger.svg", "UI Forms", UiFinger);
    add(forms + "LightRays.svg", "UI Forms", UiLightRays);
    add(forms + "MultiplierDial.svg", "UI Forms", UiMultiplierDial);
    add(forms + "Needle.svg", "UI Forms", UiNeedle);
    add(forms + "RingBack.svg", "UI Forms", [] { return UiRing(0); });
    add(forms + "RingFill.svg", "UI Forms", [] { return UiRing(1); });
    add(forms + "RingDot.svg", "UI Forms", [] { return UiRing(2); });
    add(forms + "KeySlot.svg", "UI Forms", UiKeySlot);
    add(forms + "BannerWhite.svg", "UI Forms", [] { return UiBanner(Ink::White); });
    add(forms + "BannerGreen.svg", "UI Forms", [] { return UiBanner(Ink::Ok); });
    add(forms + "BannerRed.svg", "UI Forms", [] { return UiBanner("#e8444e"); });
    // Both ends are included, giving KillStreak2.svg to KillStreak7.svg. The number is captured by
    // value because n changes on each pass.
    for (int n = 2; n <= 7; ++n)
        add(forms + "KillStreak" + std::to_string(n) + ".svg", "UI Forms", [n] { return UiKillStreak(n); });
    add(forms + "IconEnemy.svg", "UI Forms", [] { return UiFormIcon("enemy"); });
    add(forms + "Shield.svg", "UI Forms", [] { return UiFormIcon("shield"); });
    add(forms + "HeroSpot.svg", "UI Forms", UiHeroSpot);
    add(forms + "ItemSelected.svg", "UI Forms", [] { return UiShopItem(0); });
    add(forms + "ItemOwned.svg", "UI Forms", [] { return UiShopItem(1); });
    add(forms + "ItemLocked.svg", "UI Forms", [] { return UiShopItem(2); });
    return v;
}

} // namespace

// The local static is built on the first call, even if several threads arrive together, and is
// never changed afterwards. References to it and pointers to its items therefore stay valid until
// the program's static objects are destroyed.
const std::vector<ArtItem>& ArtCatalog() {
    static const std::vector<ArtItem> v = Build();
    return v;
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test. It looks at the text alone, so a Kit path that the catalogue does not hold also gives
// true.
bool IsUiKitPath(const std::string& path) {
    return path.rfind(kUi, 0) == 0;
}

// A linear scan for an exact, case-sensitive match on the path without the repository root in
// front. Null means the catalogue cannot make the sprite; the contact sheet uses that to place
// manifest entries under "Other".
const ArtItem* FindArt(const std::string& path) {
    for (const auto& a : ArtCatalog())
        if (a.path == path) return &a;
    return nullptr;
}

} // namespace Tools::Art
