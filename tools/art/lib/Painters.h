#pragma once
// The painters of the art generator: each returns one finished SVG document. Sizes follow the
// world at 32 pixels per unit, so a 4-unit cell is 128 x 128. Characters and weapons face +x
// (right), the way an entity's facing is its local x axis.
#include <string>

namespace Tools::Art {

// ---- tile styles ----
struct StyleLook {
    std::string name;
    int theme; // 0 warehouse, 1 garden, 2 neon: selects the patterns
    std::string floorInside, floorOutside, floorThreshold;
    std::string fragileTop, fragileSide; // walls A and B
    std::string solidTop, solidSide;     // walls C and D
    std::string boxMain, boxTrim;
    std::string doorFrame, doorPanel, accent;
};
const StyleLook& StyleByIndex(int i); // 0..StyleCount()-1
int StyleCount();

enum class FloorKind { Inside, Outside, Threshold };
std::string FloorTile(const StyleLook& s, FloorKind kind);
// Wall variants 0..3 are A..D: A and B fragile (cracked, patched), C and D sturdy (the style's heavy
// material, and a second material of its own).
std::string WallFront(const StyleLook& s, int variant); // 128 x 96, the top of the block
std::string WallSide(const StyleLook& s, int variant);  // 128 x 32, its south face
std::string WallEdge(const StyleLook& s);               // 128 x 16, centred on the cell border
std::string WallCorner(const StyleLook& s);             // 32 x 32, arms right and down from the centre
std::string BoxSquare(const StyleLook& s, int variant); // 112 x 112
std::string BoxLong(const StyleLook& s);                // 240 x 112
std::string DoorFront(const StyleLook& s);              // 128 x 128
std::string DoorUpSide(const StyleLook& s);             // 128 x 19
std::string DoorRightSide(const StyleLook& s);          // 19 x 128

// Style-free tiles.
std::string BoxShadow(bool longBox);
std::string GateFrame();
std::string GatePanel();
std::string GlassDoor();
std::string GrassBase();
std::string GrassTop();
std::string FrozenBomb();
std::string TimeBomb();

// ---- characters ----
// Player parts: Head 38x38, Body 38x64, HandLeft 22x22, HandRight 51x22 (with the blade), Foot 28x20
// (hands and feet with room for the light rim).
// Guard parts: Head 38x38, Body 40x64, ArmLeft 24x16 (56x128 with a shield), ArmRight 24x16, Foot 22x14.
enum class Part { Head, Body, Left, Right, Foot };
struct CharacterLook {
    std::string name;   // as in the file names: "Rookie", "ShieldRifle", ...
    bool player;        // players carry a blade; guards carry guns
    std::string main;   // suit or uniform
    std::string accent; // scarf, sash, trim, badge
    std::string hat;    // hood, hat or helmet colour
    std::string head;   // head style: hood, straw, bald, mask, kabuto, cap, helmet, beanie, widehat,
                        // camohood, heavy, visor, dummy
    std::string eyes;   // eye colour where eyes show
    bool shield;
};
int PlayerSkinCount();
const CharacterLook& PlayerSkin(int i);
int GuardCount();
const CharacterLook& Guard(int i);
std::string CharacterPart(const CharacterLook& c, Part part);

enum class WeaponKind { Pistol, Rifle, Smg, Shotgun, Sniper, Training };
// Twice the grip-to-muzzle reach wide (72 to 140) by 24: the grip at the centre, the muzzle at
// the right edge.
std::string Weapon(WeaponKind kind);

// ---- props ----
std::string GemSprite();      // 38 x 38
std::string LifeBallSprite(); // 38 x 38
enum class ShellKind { Small, Rifle, Shotgun };
std::string ShellSprite(ShellKind kind);
enum class BulletKind { Pistol, Smg, Rifle, Pellet, Sniper, Training };
std::string BulletSprite(BulletKind kind);
std::string GoldenKey();                          // 26 x 26
std::string ChestFront(bool life);                // 96 x 96
std::string ChestProgress();                      // 128 x 128 ring
std::string ChestCircle();                        // 128 x 128
std::string ChestShiny();                         // 32 x 32
std::string ColorBlock(const std::string& color); // 64 x 64
std::string Debris();                             // 128 x 128

// ---- effects ----
// The 64 x 64 effects shown centred on where they happen, each its own shape: the kill's cut
// burst, the player's hit marks, the entrance flare, the opened chest's gems, the trap's warning,
// the frost flake and the key's keyhole.
enum class EffectKind { Kill, Hurt, Appear, ChestOpen, Trap, Frost, KeyTaken };
std::string EffectSprite(EffectKind kind);
std::string BloodSplat();                                   // 48
std::string Explosion();                                    // 96
std::string SparkleIcon(const std::string& what, int size); // "gem", "life", "key"
std::string MuzzleFlash();                                  // 32 x 24
enum class SmokeKind { Shot, Dust, Cloud };                 // 40, 48 and 64: opaque, the effects fade them
std::string SmokePuff(SmokeKind kind);
std::string PhizBubble();  // 48
std::string PromptArrow(); // 51, pointing down
std::string SelectRing();  // 102
std::string HintFinger();  // 80, finger tip at the upper left
// A pointing hand with its thumb on a size x size canvas, turned by turn degrees from upright.
std::string PointingHand(int size, double turn);
std::string HintArea(); // 128
std::string FovCone(double degrees, int width, int height);

// ---- ui kit ----
std::string UiPanel(bool dark);
enum class ButtonState { Normal, Pressed, Disabled };
std::string UiButton(const std::string& color, ButtonState state);
std::string UiIcon(const std::string& what); // gem, ticket, key, heart, sound, music, effects, blood,
                                             // settings, close, lock, ad, skin
std::string UiProgress(bool fill);
std::string UiWheel();
std::string UiWheelPointer();
std::string UiChest(bool open);
std::string UiToggle(bool on);
std::string UiArrow(bool right);

// The level's forms and screen layers (UiForms.cpp).
std::string UiLeadRing();                        // 200 x 200
std::string UiFinger();                          // 120 x 120, fingertip up-left
std::string UiLightRays();                       // 400 x 400
std::string UiHeroSpot();                        // 260 x 230
std::string UiShopItem(int state);               // 330 x 190: 0 in use or selected, 1 owned, 2 locked
std::string UiMultiplierDial();                  // 600 x 320, centre at the bottom middle
std::string UiNeedle();                          // 40 x 200, pointing up
std::string UiRing(int part);                    // 0 back, 1 fill (300 x 300), 2 dot (60 x 60)
std::string UiKeySlot();                         // 100 x 100
std::string UiBanner(const std::string& color);  // 680 x 150
std::string UiKillStreak(int n);                 // 240 x 240
std::string UiFormIcon(const std::string& what); // 64 x 64: "enemy", "shield"

} // namespace Tools::Art
