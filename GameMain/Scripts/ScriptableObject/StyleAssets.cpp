/*
 * Builds styles and skins from JSON and answers which sprite a floor or entity is drawn with.
 * RegisterStoredAssetLoaders hands the resource component one parser per asset type; the FromJson
 * functions throw on bad data, and Register turns that into a null asset and an error text.
 * TileStyle picks from its own sprites directly, while MapStyle looks up most sprites through
 * indices that are read from the asset or drawn anew by ResetAllRandomNumber, so its answers for
 * floors, walls and doors hold until the next reset.
 */
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"

#include "Engine/Core/Random.h"
#include "Engine/Render/Sprite.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

namespace {
std::string FloorName(FloorType t) {
    switch (t) {
    case FloorType::None:
        return "None";
    case FloorType::Floor_OutSide:
        return "Floor_OutSide";
    case FloorType::Floor_InSide:
        return "Floor_InSide";
    case FloorType::Floor_Both:
        return "Floor_Both";
    }
    return std::to_string(static_cast<int>(t)); // a value without a name reads as its number
}

std::string EntityName(int id) {
    switch (static_cast<EntityType>(id)) {
// #n turns the enumerator itself into the text, so a name and its case cannot drift apart.
#define QB_NAME(n)                                                                                           \
    case EntityType::n:                                                                                      \
        return #n;
        QB_NAME(None)
        QB_NAME(SquareBox)
        QB_NAME(RectangleBox) QB_NAME(WeakWall_A) QB_NAME(WeakWall_B) QB_NAME(WeakWall_C) QB_NAME(WeakWall_D)
            QB_NAME(SolidWall_A) QB_NAME(SolidWall_B) QB_NAME(SolidWall_C) QB_NAME(SolidWall_D) QB_NAME(Grass)
                QB_NAME(PistolEnemy) QB_NAME(RifleEnemy) QB_NAME(SMGEnemy) QB_NAME(ShotgunEnemy)
                    QB_NAME(SniperEnemy) QB_NAME(ShieldRifleEnemy) QB_NAME(ShieldShotgunEnemy)
                        QB_NAME(ShieldSniperEnemy) QB_NAME(NoviceEnemy) QB_NAME(GoldenKey)
                            QB_NAME(DiamondChest) QB_NAME(LifeChest) QB_NAME(TimeBomb) QB_NAME(FrozenBomb)
                                QB_NAME(GameStartDoor) QB_NAME(AutomaticGate) QB_NAME(GlassDoor)
#undef QB_NAME
    }
    return std::to_string(id);
}

SpritePtr LoadSprite(const nlohmann::json& j, const char* field) {
    // A JSON null is a valid way to leave a sprite out; a path that cannot be loaded is an error
    // and throws.
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw std::runtime_error(std::string(field) + ": expected a sprite path");
    Engine::AssetError err;
    auto s = Engine::Sprite::Load(j.get<std::string>(), &err);
    if (!s) throw std::runtime_error(std::string(field) + ": " + err.message);
    return s;
}
SpritePtr Field(const nlohmann::json& o, const char* field) {
    auto it = o.find(field);
    return it == o.end() ? nullptr : LoadSprite(*it, field);
}
std::vector<SpritePtr> List(const nlohmann::json& o, const char* field) {
    std::vector<SpritePtr> out;
    auto it = o.find(field);
    if (it == o.end()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string(field) + ": expected a list of sprite paths");
    // Null entries keep their slot, so the positions in the list match those in the file.
    for (auto& e : *it)
        out.push_back(LoadSprite(e, field));
    return out;
}
// Returns a reference into o, or to an empty object that is static so the reference stays valid.
// Callers can look up fields or loop over the result without testing for a missing key.
const nlohmann::json& Obj(const nlohmann::json& o, const char* field) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = o.find(field);
    return it == o.end() ? empty : *it;
}
PostProcessProfile Profile(const nlohmann::json& j) {
    PostProcessProfile p;
    // A tint that is missing, not an array or shorter than three leaves the profile's default; a
    // fourth number is ignored and alpha is 1.
    if (auto t = j.find("tint"); t != j.end() && t->is_array() && t->size() >= 3)
        p.tint = Engine::Color((*t)[0].get<float>(), (*t)[1].get<float>(), (*t)[2].get<float>(), 1);
    p.saturation = j.value("saturation", 1.0f);
    p.vignette = j.value("vignette", 0.0f);
    return p;
}
int DrawBelowLast(std::size_t count) {
    // Upper bound count - 1 exclusive: the last entry of a list of two or more is never drawn.
    return Engine::Random::Range(0, static_cast<int>(count) - 1);
}
template <class T> const T& At(const std::vector<T>& v, int i) {
    if (i < 0 || i >= static_cast<int>(v.size())) throw std::out_of_range("Array subscript exceeded");
    return v[static_cast<std::size_t>(i)];
}
} // namespace

SpritePtr StyleBase::GetRandomSprite(const std::vector<SpritePtr>& list, std::optional<int> index) {
    // A given index is checked by At and throws when out of range, even on an empty list; only a
    // random pick from an empty list answers null. With four sprites the pick is 0, 1 or 2.
    if (index) return At(list, *index);
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(DrawBelowLast(list.size()))];
}

SpritePtr TileStyle::GetFloorSprite(FloorType type) {
    switch (type) {
    case FloorType::Floor_OutSide:
        return floorInSide;
    case FloorType::Floor_InSide:
        return floorBoth;
    case FloorType::Floor_Both:
        return floorOutSide;
    default:
        throw std::runtime_error(FloorName(type) + " no Find Sprite");
    }
}

SpritePtr TileStyle::GetEntitySprite(int entityType, int index) {
    if (entityType == 100) return GetRandomSprite(boxSpriteList.squareBox);
    if (entityType == 101) return GetRandomSprite(boxSpriteList.rectangularBox);
    if ((entityType >= 200 && entityType <= 203) || (entityType >= 220 && entityType <= 223)) {
        int variant = entityType - (entityType >= 220 ? 220 : 200);
        const WallFace& f = At(weakWallList, variant);
        // Only 0 means the front; any other index, even a negative one, gives the side.
        return index == 0 ? f.frontFace : f.SideFace;
    }
    if (entityType == 601) return At(GameStartDoor, index);
    throw std::runtime_error(EntityName(entityType) + " no Find Sprite");
}

void MapStyle::ResetRandomNumber() {
    if (!RandomlyAll) {
        std::size_t n = floorBoth.size();
        bool same = floorInSide.size() == n && floorOutSide.size() == n && weakWall.size() == n &&
                    solidWall.size() == n && aroundWalls.size() == n && door.size() == n &&
                    mainGates.size() == n && box.size() == n;
        if (same) Engine::Random::Range(0, static_cast<int>(n)); // drawn and not used
    }
    ResetAllRandomNumber();
}

void MapStyle::ResetAllRandomNumber() {
    FloorBoth_Index = DrawBelowLast(floorBoth.size());
    FloorInSide_Index = DrawBelowLast(floorInSide.size());
    FloorOutSide_Index = DrawBelowLast(floorOutSide.size());
    CornerAndEdge_Index = DrawBelowLast(aroundWalls.size());
    Box_Index = DrawBelowLast(box.size());
    // Picks without repeats: left holds the indices still free, and a picked one is removed. For
    // size 4, two passes and an empty chosen, positions 1 and 1 give index 1, then index 2 from
    // the remaining {0, 2, 3}.
    auto pick = [](std::size_t size, int passes, std::vector<int>& chosen) {
        std::vector<int> left;
        for (int i = 0; i < static_cast<int>(size); ++i)
            left.push_back(i);
        for (int k = 0; k < passes; ++k) {
            if (left.empty()) break;
            // The upper bound is the full size here, so the last free index can be drawn too,
            // unlike in DrawBelowLast.
            int at = Engine::Random::Range(0, static_cast<int>(left.size()));
            int idx = left[static_cast<std::size_t>(at)];
            if (std::find(chosen.begin(), chosen.end(), idx) != chosen.end()) continue;
            chosen.push_back(idx);
            left.erase(left.begin() + at);
        }
    };
    pick(weakWall.size(), WeakWallTypeCount, WeakWall_Index);
    pick(solidWall.size(), SolidWallTypeCount, SolidWall_Index);
    Door_Index = DrawBelowLast(door.size());
}

SpritePtr MapStyle::GetFloorSprite(FloorType type) {
    switch (type) {
    case FloorType::Floor_OutSide:
        return At(floorOutSide, FloorOutSide_Index);
    case FloorType::Floor_Both:
        return At(floorBoth, FloorBoth_Index);
    case FloorType::Floor_InSide:
        return At(floorInSide, FloorInSide_Index);
    default:
        return nullptr;
    }
}

SpritePtr MapStyle::GetEntitySprite(int entityType, int) {
    // Box_Index fixes the set of boxes, but the sprite inside it is drawn on each call.
    if (entityType == 100) return GetRandomSprite(At(box, Box_Index).squareBox);
    if (entityType == 101) return GetRandomSprite(At(box, Box_Index).rectangularBox);
    // Two lookups: the type's slot in WeakWall_Index names the entry of weakWall. With
    // WeakWall_Index {1, 2}, type 201 gets weakWall[2], and type 202 has no slot and throws.
    if (entityType >= 200 && entityType <= 203) return At(weakWall, At(WeakWall_Index, entityType - 200));
    if (entityType >= 220 && entityType <= 223) return At(solidWall, At(SolidWall_Index, entityType - 220));
    if (entityType == 600) return At(door, Door_Index);
    if (entityType == 601) return GetRandomSprite(mainGates);
    return nullptr;
}

// Shares its index with GetEdgeSprite, so corner and edge come from the same wall set.
SpritePtr MapStyle::GetCornerSprite() {
    return At(aroundWalls, CornerAndEdge_Index).corner;
}
SpritePtr MapStyle::GetEdgeSprite() {
    return At(aroundWalls, CornerAndEdge_Index).edge;
}
// The result is a reference, so there is no null to return; callers must not ask a MapStyle for a
// profile.
const PostProcessProfile& MapStyle::GetCurrentPostProcessProfile() {
    throw std::logic_error("MapStyle has no post-process profile");
}

// A file without a kind is read as a TileStyle. Missing fields take the defaults given here or a
// null sprite, whereas a string where a plain number belongs throws.
std::shared_ptr<StyleBase> StyleBase::FromJson(const nlohmann::json& j) {
    std::string kind = j.value("kind", "TileStyle");
    if (kind == "TileStyle") {
        auto s = std::make_shared<TileStyle>();
        s->styleName = j.value("styleName", "");
        s->postProcessProfile = Profile(Obj(j, "postProcessProfile"));
        s->floorBoth = Field(j, "floorBoth");
        s->floorInSide = Field(j, "floorInSide");
        s->floorOutSide = Field(j, "floorOutSide");
        // Both lists have the same shape; the name is also the key looked up in the JSON, so its
        // spelling must match the stored assets.
        for (const char* listName : {"weakWallList", "soliWallList"}) {
            auto& target = std::string(listName) == "weakWallList" ? s->weakWallList : s->soliWallList;
            for (auto& f : Obj(j, listName))
                target.push_back({Field(f, "frontFace"), Field(f, "SideFace")});
        }
        s->GameStartDoor = List(j, "GameStartDoor");
        s->boxSpriteList.squareBox = List(Obj(j, "boxSpriteList"), "squareBox");
        s->boxSpriteList.rectangularBox = List(Obj(j, "boxSpriteList"), "rectangularBox");
        s->aroundWalls.corner = Field(Obj(j, "aroundWalls"), "corner");
        s->aroundWalls.edge = Field(Obj(j, "aroundWalls"), "edge");
        return s;
    }
    if (kind == "MapStyle") {
        auto s = std::make_shared<MapStyle>();
        s->RandomlyAll = j.value("RandomlyAll", true);
        // The chosen indices are stored with the asset.
        s->FloorBoth_Index = j.value("FloorBoth_Index", 0);
        // Nothing compares these indices with the list lengths while loading; one that does not
        // fit makes At throw when a getter uses it.
        s->FloorInSide_Index = j.value("FloorInSide_Index", 0);
        s->FloorOutSide_Index = j.value("FloorOutSide_Index", 0);
        s->WeakWall_Index = j.value("WeakWall_Index", std::vector<int>{});
        s->SolidWall_Index = j.value("SolidWall_Index", std::vector<int>{});
        s->CornerAndEdge_Index = j.value("CornerAndEdge_Index", 0);
        s->Door_Index = j.value("Door_Index", 0);
        s->Box_Index = j.value("Box_Index", 0);
        s->WeakWallTypeCount = j.value("WeakWallTypeCount", 0);
        s->SolidWallTypeCount = j.value("SolidWallTypeCount", 0);
        s->floorBoth = List(j, "floorBoth");
        s->floorInSide = List(j, "floorInSide");
        s->floorOutSide = List(j, "floorOutSide");
        s->weakWall = List(j, "weakWall");
        s->solidWall = List(j, "solidWall");
        for (auto& a : Obj(j, "aroundWalls"))
            s->aroundWalls.push_back({a.value("name", ""), Field(a, "corner"), Field(a, "edge")});
        s->door = List(j, "door");
        s->mainGates = List(j, "mainGates");
        for (auto& b : Obj(j, "box"))
            s->box.push_back({b.value("name", ""), List(b, "squareBox"), List(b, "rectangularBox")});
        return s;
    }
    throw std::runtime_error("unknown style kind '" + kind + "'");
}

std::shared_ptr<PlayerSkinSO> PlayerSkinSO::FromJson(const nlohmann::json& j) {
    auto s = std::make_shared<PlayerSkinSO>();
    s->Explain = j.value("Explain", "");
    s->Property = j.value("Property", "");
    s->MoveSpeed = j.value("MoveSpeed", 0.0f);
    s->MaxHP = j.value("MaxHP", 0.0f);
    s->Head = Field(j, "Head");
    s->Body = List(j, "Body");
    s->Foot = Field(j, "Foot");
    // The test counts entries, so a null in Body passes, a missing Body fails and more than three
    // are kept.
    if (s->Body.size() < 3) throw std::runtime_error("Body: expected three sprites");
    return s;
}

std::shared_ptr<EnemySkinSO> EnemySkinSO::FromJson(const nlohmann::json& j) {
    auto s = std::make_shared<EnemySkinSO>();
    s->skinName = j.value("skinName", "");
    s->Head = Field(j, "Head");
    s->Body = List(j, "Body");
    s->Foot = Field(j, "Foot");
    s->Weapon = Field(j, "Weapon");
    if (s->Body.size() < 3) throw std::runtime_error("Body: expected three sprites");
    return s;
}

namespace {
template <class T, class F> void Register(Framework::ResourceComponent& r, F parse) {
    // The loader captures parse by copy, because it runs after Register has returned.
    r.RegisterLoader<T>(
        [parse](const std::string& path, const std::string& text, std::string* error) -> std::shared_ptr<T> {
            try {
                return parse(nlohmann::json::parse(text));
            } catch (const std::exception& e) {
                // Malformed JSON, wrong types and failed sprites arrive here as exceptions; the
                // path is put in front because their texts do not name the asset file.
                if (error) *error = path + ": " + e.what();
                return nullptr;
            }
        });
}
} // namespace

void RegisterStoredAssetLoaders() {
    auto* r = GameEntry::Resource();
    if (!r) return;
    Register<GridMapData>(
        *r, [](const nlohmann::json& j) { return std::make_shared<GridMapData>(GridMapData::FromJson(j)); });
    // Registered under the base type: the caller asks for a StyleBase, and the kind in the file
    // decides which style it gets.
    Register<StyleBase>(*r, [](const nlohmann::json& j) { return StyleBase::FromJson(j); });
    Register<PlayerSkinSO>(*r, [](const nlohmann::json& j) { return PlayerSkinSO::FromJson(j); });
    Register<EnemySkinSO>(*r, [](const nlohmann::json& j) { return EnemySkinSO::FromJson(j); });
}

} // namespace RunTime
