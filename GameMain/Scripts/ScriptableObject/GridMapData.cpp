#include "GameMain/Scripts/ScriptableObject/GridMapData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

void GridMapData::Parse() {
    if (mapData.empty()) return;
    std::stable_sort(mapData.begin(), mapData.end(),
                     [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    int minX = mapData[0].gridPos.x, maxX = minX, minY = mapData[0].gridPos.y, maxY = minY;
    for (auto& t : mapData) {
        minX = std::min(minX, t.gridPos.x), maxX = std::max(maxX, t.gridPos.x);
        minY = std::min(minY, t.gridPos.y), maxY = std::max(maxY, t.gridPos.y);
    }
    xCount = maxX - minX + 1;
    yCount = maxY - minY + 1;
}

GameGrid GridMapData::GetGameGridMap() const {
    GameGrid grid(xCount, yCount);
    std::size_t cells = static_cast<std::size_t>(xCount) * static_cast<std::size_t>(yCount);
    if (mapData.size() != cells)
        throw std::runtime_error("地图数量：" + std::to_string(mapData.size()) + "," + std::to_string(cells));
    int x = 0, y = 0;
    for (const auto& tile : mapData) {
        auto& c = grid.At(x, y);
        c.gameGridPos = {x, y};
        c.canWalk = true;
        c.TileIdList = tile.tileIdList;
        if (++x == xCount) x = 0, ++y;
    }
    return grid;
}

GridMapData GridMapData::FromJson(const nlohmann::json& j) {
    GridMapData m;
    if (!j.is_object() || !j.contains("xCount") || !j.contains("yCount") || !j.contains("mapData"))
        throw std::runtime_error("map needs xCount, yCount and mapData");
    m.xCount = j.at("xCount").get<int>();
    m.yCount = j.at("yCount").get<int>();
    if (m.xCount < 0 || m.yCount < 0) throw std::runtime_error("negative map size");
    int index = 0;
    for (const auto& cell : j.at("mapData")) {
        if (!cell.is_array() || cell.size() != 3 || !cell[2].is_array())
            throw std::runtime_error("mapData[" + std::to_string(index) + "]: expected [x, y, [tile ids]]");
        m.mapData.emplace_back(QmTools::TileMap::GridPos(cell[0].get<int>(), cell[1].get<int>()),
                               cell[2].get<std::vector<int>>());
        ++index;
    }
    return m;
}

nlohmann::json GridMapData::ToJson() const {
    nlohmann::json cells = nlohmann::json::array();
    for (auto& t : mapData)
        cells.push_back({t.gridPos.x, t.gridPos.y, t.tileIdList});
    return {{"xCount", xCount}, {"yCount", yCount}, {"mapData", cells}};
}

} // namespace RunTime
