/*
 * Turns a stored level map into the grid a level is built on, and back into JSON. FromJson checks
 * each number and tile id while reading but does not sort the cells or compare their number with
 * the counts; GetGameGridMap checks the number and relies on the stored order. Parse sorts the
 * cells and derives the counts, so after cells are added or moved it has to run before a grid is
 * made.
 */
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"

#include "GameMain/Scripts/Definition/EntityType.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

void GridMapData::Parse() {
    // Without cells there is no first position to start from, and the counts stay as they were.
    if (mapData.empty()) return;
    std::stable_sort(mapData.begin(), mapData.end(),
                     [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    int minX = mapData[0].gridPos.x, maxX = minX, minY = mapData[0].gridPos.y, maxY = minY;
    for (auto& t : mapData) {
        minX = std::min(minX, t.gridPos.x), maxX = std::max(maxX, t.gridPos.x);
        minY = std::min(minY, t.gridPos.y), maxY = std::max(maxY, t.gridPos.y);
    }
    // In 64 bits: positions at both ends of the int range must not wrap into a small count.
    auto span = [](int lo, int hi, const char* axis) {
        // Both ends count, hence the + 1: x from -2 to 12 makes 15 cells. From 0 to 255 gives 256
        // and passes; 0 to 256 gives 257 and throws.
        std::int64_t n = static_cast<std::int64_t>(hi) - lo + 1;
        if (n > kMaxCount)
            throw std::runtime_error(std::string("map cells span ") + std::to_string(n) + " cells in " +
                                     axis + ", more than " + std::to_string(kMaxCount));
        return static_cast<int>(n);
    };
    xCount = span(minX, maxX, "x");
    yCount = span(minY, maxY, "y");
}

GameGrid GridMapData::GetGameGridMap() const {
    // The count is checked before the grid is made, so an absurd size is refused, not allocated.
    std::int64_t cells = static_cast<std::int64_t>(xCount) * yCount;
    // An empty map with a zero count passes and gives a grid without cells. A 3 × 2 map needs
    // exactly 6 stored cells.
    if (xCount < 0 || yCount < 0 || cells < 0 || static_cast<std::uint64_t>(cells) != mapData.size())
        throw std::runtime_error("地图数量：" + std::to_string(mapData.size()) + "," + std::to_string(cells));
    GameGrid grid(xCount, yCount);
    int x = 0, y = 0;
    // The stored gridPos is not used here: a cell's place comes from its rank alone, so unsorted
    // cells would land in the wrong squares without an error. With xCount 3, the fourth cell goes
    // to (0, 1).
    for (const auto& tile : mapData) {
        auto& c = grid.At(x, y);
        c.gameGridPos = {x, y};
        c.canWalk = true;
        c.TileIdList = tile.tileIdList;
        if (++x == xCount) x = 0, ++y;
    }
    return grid;
}

namespace {

// An integer field of a map within [lo, hi]; anything else (a fraction, a string, 1e10) is refused
// naming the field, before any conversion could overflow.
int ReadInt(const nlohmann::json& v, const std::string& field, std::int64_t lo, std::int64_t hi) {
    bool ok = v.is_number_integer();
    // nlohmann parses a non-negative integer as unsigned; comparing it as such keeps a value above
    // the signed 64-bit range from turning negative. Only hi is tested, so lo must not exceed zero
    // and hi must not be negative.
    if (ok && v.is_number_unsigned())
        ok = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
    else if (ok)
        ok = v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    if (!ok)
        throw std::runtime_error(field + ": " + v.dump() + " is not an integer from " + std::to_string(lo) +
                                 " to " + std::to_string(hi));
    return static_cast<int>(v.get<std::int64_t>());
}

} // namespace

bool GridMapData::IsTileId(int id) {
    // No default here: an id this switch does not name goes on to the floor ids below.
    switch (static_cast<EntityType>(id)) {
    case EntityType::None:
        return false;
    case EntityType::SquareBox:
    case EntityType::RectangleBox:
    case EntityType::WeakWall_A:
    case EntityType::WeakWall_B:
    case EntityType::WeakWall_C:
    case EntityType::WeakWall_D:
    case EntityType::SolidWall_A:
    case EntityType::SolidWall_B:
    case EntityType::SolidWall_C:
    case EntityType::SolidWall_D:
    case EntityType::Grass:
    case EntityType::PistolEnemy:
    case EntityType::RifleEnemy:
    case EntityType::SMGEnemy:
    case EntityType::ShotgunEnemy:
    case EntityType::SniperEnemy:
    case EntityType::ShieldRifleEnemy:
    case EntityType::ShieldShotgunEnemy:
    case EntityType::ShieldSniperEnemy:
    case EntityType::NoviceEnemy:
    case EntityType::GoldenKey:
    case EntityType::DiamondChest:
    case EntityType::LifeChest:
    case EntityType::TimeBomb:
    case EntityType::FrozenBomb:
    case EntityType::GameStartDoor:
    case EntityType::AutomaticGate:
    case EntityType::GlassDoor:
        return true;
    }
    switch (static_cast<FloorType>(id)) {
    case FloorType::Floor_OutSide:
    case FloorType::Floor_InSide:
    case FloorType::Floor_Both:
        return true;
    default:
        return false;
    }
}

GridMapData GridMapData::FromJson(const nlohmann::json& j) {
    GridMapData m;
    if (!j.is_object() || !j.contains("xCount") || !j.contains("yCount") || !j.contains("mapData"))
        throw std::runtime_error("map needs xCount, yCount and mapData");
    m.xCount = ReadInt(j.at("xCount"), "xCount", 0, kMaxCount);
    m.yCount = ReadInt(j.at("yCount"), "yCount", 0, kMaxCount);
    const auto& cells = j.at("mapData");
    if (!cells.is_array()) throw std::runtime_error("mapData: expected an array of cells");
    // More cells than the counts allow can never make a grid; stop before reading them all.
    if (cells.size() > static_cast<std::size_t>(kMaxCount) * kMaxCount)
        throw std::runtime_error("mapData: " + std::to_string(cells.size()) + " cells, more than " +
                                 std::to_string(kMaxCount * kMaxCount));
    m.mapData.reserve(cells.size());
    int index = 0;
    for (const auto& cell : cells) {
        std::string at = "mapData[" + std::to_string(index) + "]";
        if (!cell.is_array() || cell.size() != 3 || !cell[2].is_array())
            throw std::runtime_error(at + ": expected [x, y, [tile ids]]");
        // Negative positions are allowed, since Parse counts from the lowest one. A single
        // position is bounded here, not the span: -256 and 256 both pass, yet Parse would refuse
        // the 513 cells between them.
        int x = ReadInt(cell[0], at + " x", -kMaxCount, kMaxCount);
        int y = ReadInt(cell[1], at + " y", -kMaxCount, kMaxCount);
        std::vector<int> ids;
        ids.reserve(cell[2].size());
        for (std::size_t k = 0; k < cell[2].size(); ++k) {
            std::string field = at + " tile id " + std::to_string(k);
            int id =
                ReadInt(cell[2][k], field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            // ReadInt lets the whole int range through, so ids the game does not know are stopped
            // here.
            if (!IsTileId(id))
                throw std::runtime_error(field + ": " + std::to_string(id) + " is not a tile id");
            ids.push_back(id);
        }
        m.mapData.emplace_back(QmTools::TileMap::GridPos(x, y), std::move(ids));
        ++index;
    }
    return m;
}

nlohmann::json GridMapData::ToJson() const {
    nlohmann::json cells = nlohmann::json::array();
    // Each cell takes the [x, y, [ids]] shape that FromJson expects, in the current order.
    for (auto& t : mapData)
        cells.push_back({t.gridPos.x, t.gridPos.y, t.tileIdList});
    return {{"xCount", xCount}, {"yCount", yCount}, {"mapData", cells}};
}

} // namespace RunTime
