/*
 * Turns the text of a level map into grid cells, and those cells into the JSON that is stored. One
 * pass over the lines fills a legend (character to tile ids) and a list of rows. The rows are
 * checked against the legend only after the last line, so the two sections may come in either
 * order. The first problem found ends the work; otherwise the cells are added, the map is parsed,
 * and MapAssetText can print the cells in the order they were added.
 */
#include "tools/lib/MapSource.h"

#include "Engine/Core/StringUtil.h"
#include <nlohmann/json.hpp>
#include <sstream>

namespace Tools {

namespace {
bool IsFloor(int id) {
    return id >= 10 && id <= 12;
}
} // namespace

MapCompileResult CompileMapSource(const std::string& text, const std::string& fileName) {
    MapCompileResult r;
    auto fail = [&](int line, const std::string& what) {
        r.ok = false;
        r.error = fileName + ":" + std::to_string(line) + ": " + what;
        return r;
    };
    std::map<char, std::vector<int>> legend;
    std::vector<std::pair<int, std::string>> rows; // (line number, row text)
    enum { None, Legend, Map } section = None;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Engine::StringUtil::Trim(raw);
        if (section != Map && (line.empty() || line[0] == '#')) continue;
        // Blank lines take no row in the map, yet lineNo has counted them, so errors still point
        // at the right source line.
        if (section == Map && line.empty()) continue;
        if (line == "legend:") {
            section = Legend;
            continue;
        }
        if (line == "map:") {
            section = Map;
            continue;
        }
        if (section == None) return fail(lineNo, "expected 'legend:' or 'map:'");
        if (section == Legend) {
            char c = line[0];
            if (legend.count(c)) return fail(lineNo, std::string("character '") + c + "' defined twice");
            std::istringstream ids(line.substr(1));
            std::vector<int> list;
            std::string tok;
            while (ids >> tok) {
                if (tok[0] == '#') break;
                try {
                    std::size_t used = 0;
                    int id = std::stoi(tok, &used);
                    // stoi stops at the first non-digit: "12x" gives 12 with used = 2 of 3
                    // characters, so the length test rejects it. This throw lands in the same
                    // catch as stoi's own failures.
                    if (used != tok.size() || !RunTime::GridMapData::IsTileId(id))
                        throw std::invalid_argument(tok);
                    list.push_back(id);
                } catch (const std::exception&) {
                    return fail(lineNo, "not a tile id: " + tok);
                }
            }
            // Ids 11 and 220 count 1 and pass; 10 and 12 count 2, and a character without ids
            // counts 0, so both fail.
            int floors = 0;
            for (int id : list)
                floors += IsFloor(id);
            if (floors != 1)
                return fail(lineNo,
                            std::string("character '") + c + "' needs exactly one floor id (10, 11 or 12)");
            legend[c] = list;
        } else {
            rows.push_back({lineNo, line});
        }
    }
    if (rows.empty()) return fail(lineNo, "no map rows");
    std::size_t width = rows[0].second.size();
    constexpr auto kMax = static_cast<std::size_t>(RunTime::GridMapData::kMaxCount);
    if (width > kMax || rows.size() > kMax)
        return fail(rows[0].first, "map is " + std::to_string(width) + " × " + std::to_string(rows.size()) +
                                       " cells, more than " + std::to_string(kMax) + " on a side");
    for (auto& [ln, row] : rows) {
        if (row.size() != width)
            return fail(ln, "row is " + std::to_string(row.size()) + " cells wide, expected " +
                                std::to_string(width));
        // The loop that adds the cells relies on this check: its legend[...] would insert an empty
        // tile list for an unknown character.
        for (char c : row)
            if (!legend.count(c)) return fail(ln, std::string("character '") + c + "' is not in the legend");
    }
    int h = static_cast<int>(rows.size());
    for (int i = 0; i < h; ++i) {
        // Rows are stored top down while y grows upward: with h = 3, row 0 gets y = 2 and row 2
        // gets y = 0.
        int y = h - 1 - i;
        for (std::size_t x = 0; x < width; ++x)
            r.map.mapData.emplace_back(QmTools::TileMap::GridPos(static_cast<int>(x), y),
                                       legend[rows[static_cast<std::size_t>(i)].second[x]]);
    }
    r.map.Parse();
    r.ok = true;
    return r;
}

std::string MapAssetText(const RunTime::GridMapData& map) {
    std::string out = "{\n  \"xCount\": " + std::to_string(map.xCount) +
                      ",\n  \"yCount\": " + std::to_string(map.yCount) + ",\n  \"mapData\": [\n";
    for (std::size_t i = 0; i < map.mapData.size(); ++i) {
        const auto& t = map.mapData[i];
        // The list becomes a JSON array: a cell at (0, 2) with tiles 11 and 220 prints as
        // [0,2,[11,220]].
        nlohmann::json cell = {t.gridPos.x, t.gridPos.y, t.tileIdList};
        out += "    " + cell.dump() + (i + 1 < map.mapData.size() ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

} // namespace Tools
