#pragma once
// The painters of the art generator: each returns one finished SVG document. Sizes follow the
// world at 32 pixels per unit, so a 4-unit cell is 128 x 128. Characters and weapons face +x
// (right), the way an entity's facing is its local x axis.
#include <string>

namespace Tools::Art {

// ---- tile styles ----
struct StyleLook {
    std::string name;
    std::string floorInside, floorOutside, floorBoth;  // base colours
    int floorPattern;                                  // 0 planks, 1 flagstones, 2 panels
    std::string solidTop, solidSide;                   // sturdy walls
    std::string fragileTop, fragileSide;               // fragile walls
    std::string boxMain, boxTrim;                      // crates
    std::string doorFrame, doorPanel;
    std::string gate;
    std::string grass;
};
const StyleLook& StyleByIndex(int i);  // 0..StyleCount()-1
int StyleCount();

enum class FloorKind { Inside, Outside, Both };
std::string FloorTile(const StyleLook& s, FloorKind kind);
// variant 0..3; fragile walls are lighter, cracked and chipped, sturdy walls are dark and banded.
std::string WallFront(const StyleLook& s, bool fragile, int variant);
std::string WallSide(const StyleLook& s, bool fragile, int variant);
std::string WallEdge(const StyleLook& s);
std::string WallCorner(const StyleLook& s);
std::string BoxSquare(const StyleLook& s, int variant);
std::string BoxRect(const StyleLook& s, int variant);
std::string DoorFront(const StyleLook& s);
std::string DoorUpSide(const StyleLook& s);
std::string DoorRightSide(const StyleLook& s);
std::string Gate(const StyleLook& s);
std::string GrassFront(const StyleLook& s);
std::string GrassSide(const StyleLook& s);

// ---- characters ----
enum class Part { Head, Body0, Body1, Body2, Foot };
struct CharacterLook {
    std::string name;
    bool player;           // hooded with a blade; guards wear caps
    std::string main;      // suit
    std::string accent;    // scarf, cap band, trim
    std::string hat;       // hood or cap
    bool shield = false;   // carried in front, on the left arm
    std::string shieldColor;
};
int PlayerSkinCount();
const CharacterLook& PlayerSkin(int i);
int GuardCount();  // the eight kinds A..H, then the tutorial guard
const CharacterLook& Guard(int i);
std::string CharacterPart(const CharacterLook& c, Part part);

enum class WeaponKind { Pistol, Rifle, Smg, Shotgun, Sniper, Shield };
std::string Weapon(WeaponKind kind);

// ---- props ----
std::string GemSprite();
std::string LifeBallSprite();
std::string ShellSprite();
enum class BulletKind { Small, Rifle, Pellet, Sniper };
std::string BulletSprite(BulletKind kind);
std::string GoldenKey();
std::string ChestFront(bool life);
std::string ChestRing(bool fill);   // the progress ring: track (false) or fill (true)
std::string ChestCircle();
std::string Shiny();
std::string ColorBlock(int i);       // 0..3 floor decals
std::string BrokenBlock();

// ---- effects ----
std::string SmokePuff();
std::string CircleRing(const std::string& color);
std::string KillBurst();
std::string InjuryBurst();
std::string MuzzleFlash();
std::string Explosion();
std::string SelectRing();
std::string HintFinger();
std::string HintTouchArea();
std::string PromptArrow();
std::string FindMark();       // "!" pop-up
std::string AttentionMark();  // "?" pop-up
std::string ViewCone();
std::string PathDot();
std::string PathTarget();

// ---- ui kit ----
std::string UiPanel(bool dark);
enum class ButtonState { Normal, Pressed, Disabled };
std::string UiButton(const std::string& color, ButtonState state);
std::string UiIcon(const std::string& what);  // gem, ticket, key, heart, sound, music, effects, blood, settings, close, lock, ad, skin
std::string UiProgress(bool fill);
std::string UiWheel();
std::string UiWheelPointer();
std::string UiChest(bool open);
std::string UiToggle(bool on);
std::string UiArrow(bool right);

} // namespace Tools::Art
