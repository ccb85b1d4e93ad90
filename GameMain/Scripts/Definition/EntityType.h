#pragma once
// Tile ids of the level maps (also the ids of the TileInfo and EntityAssets rows), floor ids and
// effect ids.
#include <cstdint>

namespace RunTime {

enum class EntityType : int {
    None = 0,
    SquareBox = 100,
    RectangleBox = 101,
    WeakWall_A = 200,
    WeakWall_B = 201,
    WeakWall_C = 202,
    WeakWall_D = 203,
    SolidWall_A = 220,
    SolidWall_B = 221,
    SolidWall_C = 222,
    SolidWall_D = 223,
    Grass = 300,
    PistolEnemy = 400,
    RifleEnemy = 401,
    SMGEnemy = 402,
    ShotgunEnemy = 403,
    SniperEnemy = 404,
    ShieldRifleEnemy = 405,
    ShieldShotgunEnemy = 406,
    ShieldSniperEnemy = 407,
    // The tutorial level's guard.
    NoviceEnemy = 408,
    GoldenKey = 500,
    DiamondChest = 502,
    LifeChest = 501,
    TimeBomb = 504,
    FrozenBomb = 503,
    GameStartDoor = 601,
    AutomaticGate = 600,
    GlassDoor = 602,
};

enum class FloorType : std::uint8_t { None = 0, Floor_OutSide = 10, Floor_InSide = 11, Floor_Both = 12 };

enum class WallType : std::uint8_t { Blocked = 0, Walkable = 1 };

enum class Effects : int {
    Injuried = 0,
    KillEnemy = 1,
    EnterGame = 2,
    UnlockBox = 3,
    TriggerTrap = 4,
    Key = 5,
    Gem = 6,
    LifeBall = 7,
    MuzzleFlash = 8,
    MuzzleSmoke = 9,
    Shell = 10,
    Smoke = 11,
    Blood = 12,
    Explode = 13,
    Frost = 14,
    EatKey = 15,
    SmokeCloud = 16,
    KillEnemyShow = 17,
    Phiz = 18,
};

} // namespace RunTime
