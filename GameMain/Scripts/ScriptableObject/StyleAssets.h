#pragma once
// The look of a level's tiles (StyleBase and its kinds TileStyle and MapStyle) and of the
// characters (PlayerSkinSO, EnemySkinSO): stored JSON assets whose fields name sprite assets.
// TileStyle keeps its look-up rules exactly: the floor kinds map crosswise (outside gives the
// inside sprite, inside the both sprite, both the outside sprite), both wall kinds read the
// weak-wall list, and a random pick never returns the last entry of a list of two or more.
// The style assets are authored for these rules.
#include "Engine/Core/Color.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace RunTime {

using SpritePtr = std::shared_ptr<Engine::Sprite>;

// Colour grading of the level camera.
struct PostProcessProfile {
    Engine::Color tint = Engine::Color::white();
    float saturation = 1;
    float vignette = 0;
};

class StyleBase {
public:
    virtual ~StyleBase() = default;
    virtual void ResetRandomNumber() = 0;
    virtual SpritePtr GetFloorSprite(FloorType type) = 0;
    virtual SpritePtr GetEntitySprite(int entityType, int index) = 0;
    virtual SpritePtr GetCornerSprite() = 0;
    virtual SpritePtr GetEdgeSprite() = 0;
    virtual const PostProcessProfile& GetCurrentPostProcessProfile() = 0;

    // With an index, the sprite there (it must lie in the list); without one, null for an empty
    // list, else a sprite drawn from 0 to count - 2.
    static SpritePtr GetRandomSprite(const std::vector<SpritePtr>& list,
                                     std::optional<int> index = std::nullopt);

    // Reads a style asset; "kind" is "TileStyle" or "MapStyle". Throws std::runtime_error naming
    // the field that is wrong or the sprite that does not load.
    static std::shared_ptr<StyleBase> FromJson(const nlohmann::json& j);
};

class TileStyle : public StyleBase {
public:
    struct WallFace {
        SpritePtr frontFace, SideFace;
    };
    struct BoxSpriteList {
        std::vector<SpritePtr> squareBox, rectangularBox;
    };
    struct AroundWalls {
        SpritePtr corner, edge;
    };

    std::string styleName;
    PostProcessProfile postProcessProfile;
    SpritePtr floorBoth, floorInSide, floorOutSide;
    std::vector<WallFace> weakWallList, soliWallList;
    std::vector<SpritePtr> GameStartDoor;
    BoxSpriteList boxSpriteList;
    AroundWalls aroundWalls;

    void ResetRandomNumber() override {}
    SpritePtr GetFloorSprite(FloorType type) override;
    SpritePtr GetEntitySprite(int entityType, int index) override;
    SpritePtr GetCornerSprite() override { return aroundWalls.corner; }
    SpritePtr GetEdgeSprite() override { return aroundWalls.edge; }
    const PostProcessProfile& GetCurrentPostProcessProfile() override { return postProcessProfile; }
};

class MapStyle : public StyleBase {
public:
    struct AroundWalls {
        std::string name;
        SpritePtr corner, edge;
    };
    struct BoxSpriteList {
        std::string name;
        std::vector<SpritePtr> squareBox, rectangularBox;
    };

    bool RandomlyAll = true;
    int FloorBoth_Index = 0, FloorInSide_Index = 0, FloorOutSide_Index = 0;
    std::vector<int> WeakWall_Index, SolidWall_Index;
    int CornerAndEdge_Index = 0, Door_Index = 0, Box_Index = 0;
    int WeakWallTypeCount = 0, SolidWallTypeCount = 0;
    std::vector<SpritePtr> floorBoth, floorInSide, floorOutSide, weakWall, solidWall;
    std::vector<AroundWalls> aroundWalls;
    std::vector<SpritePtr> door, mainGates;
    std::vector<BoxSpriteList> box;

    void ResetRandomNumber() override;
    void ResetAllRandomNumber();
    SpritePtr GetFloorSprite(FloorType type) override;
    SpritePtr GetEntitySprite(int entityType, int index) override;
    SpritePtr GetCornerSprite() override;
    SpritePtr GetEdgeSprite() override;
    // A map style cannot serve as a level style: there is no profile.
    const PostProcessProfile& GetCurrentPostProcessProfile() override;
};

class PlayerSkinSO {
public:
    std::string Explain, Property;
    float MoveSpeed = 0, MaxHP = 0;
    SpritePtr Head;
    std::vector<SpritePtr> Body; // "Body0", "Body1", "Body2"
    SpritePtr Foot;              // both feet
    static std::shared_ptr<PlayerSkinSO> FromJson(const nlohmann::json& j);
};

class EnemySkinSO {
public:
    std::string skinName;
    SpritePtr Head;
    std::vector<SpritePtr> Body;
    SpritePtr Foot, Weapon;
    static std::shared_ptr<EnemySkinSO> FromJson(const nlohmann::json& j);
};

// Teaches the resource component to load the game's stored assets: level maps, styles, skins.
void RegisterStoredAssetLoaders();

} // namespace RunTime
