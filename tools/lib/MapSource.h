#pragma once
// The readable source form of a level map and its compiler to the stored map asset.
//
//   # comments and blank lines are skipped
//   legend:
//   . 10          one character, then the tile ids stacked on the cell (floor first)
//   W 11 220
//   map:
//   WWWW          the first map line is the top row (highest y)
//   W..W
//
// Every row has the same width; every character has a legend line; every cell has exactly one
// floor id (10, 11 or 12). Errors name the file and line.
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include <map>
#include <string>
#include <vector>

namespace Tools {

struct MapCompileResult {
    bool ok = false;
    std::string error; // "<file>:<line>: what"
    RunTime::GridMapData map;
};

MapCompileResult CompileMapSource(const std::string& text, const std::string& fileName);
// The stored JSON text of a compiled map, as checked in (stable formatting: one cell per line).
std::string MapAssetText(const RunTime::GridMapData& map);

} // namespace Tools
