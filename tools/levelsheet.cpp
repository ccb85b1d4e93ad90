// Draws every level of the Level table top-down into one PNG for review: the map's tiles in flat
// colours, each guard with its kind letter, the cells its patrol walks (the row and column runs of
// kinds A and B, the roaming area of the others) and its view cone, cut where walls, boxes, gates
// and grass stop its sight. Each panel carries the level number, "timed" with its seconds, and the
// one-line comment of the level's map source. Runs headless on software surfaces; labels use the
// system's DejaVu font when it is there.
//   levelsheet OUT.png [--root DIR] [--cell PIXELS] [--columns N] [--levels FROM-TO]
#include "Framework/DataTable/DataTable.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/FsmState/EnemyState/RoamStateBase.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "tools/lib/SightLine.h"
#include "tools/lib/ToolFlags.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace RunTime;

namespace {

// The defaults named in this text are separate literals in main ("22", "6", "."), so a change to
// one needs the other changed too.
const char* kUsage =
    "Usage: levelsheet OUT.png [--root DIR] [--cell PIXELS] [--columns N] [--levels FROM-TO]\n"
    "  Draws every level of the Level table, its guards, their patrols and view cones,\n"
    "  into one PNG. DIR is the repository root (default: the current directory).\n"
    "  --cell     pixels per map cell (default 22)\n"
    "  --columns  panels per row of the sheet (default 6)\n"
    "  --levels   only the levels FROM to TO (or one level N)\n"
    "  --help     show this text\n";

// A whole decimal number, or an exception.
int Number(const std::string& text) {
    std::size_t used = 0;
    int n = std::stoi(text, &used);
    // stoi accepts a number with text behind it: "22px" gives 22 with two characters used, and
    // this check turns that into an exception. main catches it along with those stoi throws
    // itself.
    if (used != text.size()) throw std::invalid_argument(text);
    return n;
}

// The key under the panels.
const char* kLegend =
    "Guards: A pistol (blue), B rifle (teal), C smg (purple), D shotgun (red), E sniper (black); "
    "F, G, H the shielded rifle, shotgun and sniper (blue shield on the side they face), N training. "
    "Tinted cells: the patrol (A, B: their runs; others: the roaming area). "
    "Yellow: the view cone as it stands at the start (A, B facing their first walk, the others +x), "
    "cut by walls, boxes, gates and grass. Walls: dark sturdy, brown fragile; orange gate, "
    "blue start door, yellow key, pink life chest, cyan gem chest.";

// A file that cannot be opened gives an empty string, not an error. MapComment relies on that for
// levels without a map source, and in main the empty text fails as JSON and is reported there.
std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

template <class T>
std::unique_ptr<Framework::DataTable<T>> LoadTable(const fs::path& root, const char* name) {
    auto table = std::make_unique<Framework::DataTable<T>>();
    const fs::path path = root / "Assets/GameMain/DataTables" / (std::string(name) + ".txt");
    std::string error;
    // The file test comes first because ReadText cannot tell a missing file from an empty one. In
    // that case error is still empty, which selects the "cannot read" message.
    if (!fs::is_regular_file(path) || !table->ParseData(ReadText(path), path.string(), &error)) {
        std::fprintf(stderr, "levelsheet: %s: %s\n", path.string().c_str(),
                     error.empty() ? "cannot read" : error.c_str());
        return nullptr;
    }
    return table;
}

// The comment at the top of the level's map source ("# Level 7: ..."), lines joined, or "".
std::string MapComment(const fs::path& root, const std::string& assetPath) {
    // Only the file name of the asset is used: an asset "some/dir/Abc.json" leads to
    // tools/maps/Abc.map under the root.
    std::istringstream in(ReadText(root / "tools/maps" / (fs::path(assetPath).stem().string() + ".map")));
    std::string line, text;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
        std::size_t from = line.find_first_not_of("# ");
        // A line with nothing but '#' and blanks is skipped without ending the comment; the first
        // line that does not start with '#' ends it.
        if (from == std::string::npos) continue;
        text += (text.empty() ? "" : " ") + line.substr(from);
    }
    return text;
}

struct Rgba {
    Uint8 r, g, b, a = 255;
};

// Blends shapes straight into the pixels of a surface it does not own. It reads and writes whole
// Uint32 values, so the surface must have 32 bits per pixel, as the sheet made in main does.
class Canvas {
public:
    explicit Canvas(SDL_Surface* s) : _s(s) {}
    void Blend(int x, int y, Rgba c) {
        // Clipping happens here for every shape, so circles and cones may reach over the edge of
        // the sheet.
        if (x < 0 || y < 0 || x >= _s->w || y >= _s->h) return;
        // The pitch counts bytes, so the row offset is added before the cast to pixels and x after
        // it.
        auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_s->pixels) + y * _s->pitch) + x;
        Uint8 r, g, b, a;
        SDL_GetRGBA(*p, _s->format, &r, &g, &b, &a);
        auto mix = [&](Uint8 under, Uint8 over) {
            // A value of 255 laid over 200 with alpha 120 gives (255 * 120 + 200 * 135) / 255 =
            // 225. The pixel itself is stored opaque, so the sheet never becomes see-through.
            return static_cast<Uint8>((over * c.a + under * (255 - c.a)) / 255);
        };
        *p = SDL_MapRGBA(_s->format, mix(r, c.r), mix(g, c.g), mix(b, c.b), 255);
    }
    void Rect(int x, int y, int w, int h, Rgba c) {
        // Goes through Blend, so translucent rectangles that overlap add up: a cell in two patrols
        // comes out darker than one in a single patrol.
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Blend(i, j, c);
    }
    void Disc(double cx, double cy, double r, Rgba c) {
        // Distances are taken from pixel centres, hence the 0.5, which keeps the disc round about
        // a centre that may fall between pixels.
        for (int j = static_cast<int>(cy - r); j <= static_cast<int>(cy + r) + 1; ++j)
            for (int i = static_cast<int>(cx - r); i <= static_cast<int>(cx + r) + 1; ++i)
                if (std::hypot(i + 0.5 - cx, j + 0.5 - cy) <= r) Blend(i, j, c);
    }
    // A ring of the given width, only within halfAngle of facing (radians, screen y down).
    void Arc(double cx, double cy, double r, double width, double facing, double halfAngle, Rgba c) {
        for (int j = static_cast<int>(cy - r) - 1; j <= static_cast<int>(cy + r) + 1; ++j)
            for (int i = static_cast<int>(cx - r) - 1; i <= static_cast<int>(cx + r) + 1; ++i) {
                double dx = i + 0.5 - cx, dy = j + 0.5 - cy, d = std::hypot(dx, dy);
                if (d > r || d < r - width) continue;
                // The remainder brings the difference into the range from -pi to pi. Angles of 3.1
                // and -3.1 lie about 0.08 apart, not 6.2, so a ring facing left is not split where
                // atan2 jumps.
                if (std::abs(std::remainder(std::atan2(dy, dx) - facing, 2 * M_PI)) <= halfAngle)
                    Blend(i, j, c);
            }
    }

private:
    SDL_Surface* _s;
};

// Flat colour of a cell from its tiles; walls tell sturdy from fragile and their look variant.
Rgba CellColour(const GameGridInfo& cell) {
    // Used where no known floor tile is present. Floors get a pass of their own before the rest,
    // so a wall or gate shows whatever the order of the ids; within a pass the last match wins.
    Rgba c{200, 200, 190};
    for (int id : cell.TileIdList) {
        if (id == 10) c = {196, 204, 176};
        if (id == 11) c = {222, 210, 186};
        if (id == 12) c = {200, 176, 140};
    }
    for (int id : cell.TileIdList) {
        if (id >= 220 && id <= 223)
            c = {static_cast<Uint8>(58 + 14 * (id - 220)), 60, 70};
        else if (id >= 200 && id <= 203)
            c = {static_cast<Uint8>(150 + 14 * (id - 200)), 96, 60};
        else if (id == 100 || id == 101)
            c = {150, 112, 70};
        else if (id == 300)
            c = {88, 160, 72};
        else if (id == 600)
            c = {236, 150, 40};
        else if (id == 601)
            c = {60, 110, 210};
    }
    return c;
}

// What stops a guard's view: anything blocking, the gate, and grass (sight is cast against it).
bool StopsSight(const GameGridInfo& cell) {
    // The walk flag is not ready when the grid comes from the map: main fills it from the TileInfo
    // table first. Gates and grass are tested by id, so they stop sight even if they can be walked
    // through.
    if (!cell.CanWalk()) return true;
    for (int id : cell.TileIdList)
        if (id == 600 || id == 300) return true;
    return false;
}

// The shielded kinds F, G and H carry the colours of the rifle, shotgun and sniper they arm.
Rgba KindColour(char kind) {
    static const std::map<char, Rgba> colours = {
        {'A', {40, 90, 220}}, {'B', {30, 150, 160}}, {'C', {150, 60, 200}}, {'D', {200, 60, 60}},
        {'E', {20, 20, 20}},  {'F', {30, 150, 160}}, {'G', {200, 60, 60}},  {'H', {20, 20, 20}}};
    auto it = colours.find(kind);
    // Kinds without a colour, such as N, come out grey.
    return it == colours.end() ? Rgba{120, 120, 120} : it->second;
}

// The two pointers lead into tables that main keeps alive longer than the panels. Either can be
// null: without fov no cone is drawn, and without enemy only kinds A and B get patrol cells.
struct Guard {
    GameGridPos cell;
    char kind = '?';
    bool shielded = false;
    const DREnemy* enemy = nullptr;
    const DREnemyFOV* fov = nullptr;
};

// The cells a guard's patrol collects on its first enter, in the game's order, and the cell of its
// first walk when that is fixed (kinds A and B walk to the farthest candidate).
std::vector<GameGridPos> PatrolCells(const Guard& g, std::optional<GameGridPos>* firstTarget) {
    std::vector<GameGridPos> cells;
    auto add = [&](GameGridPos step) {
        // Run is given no grid, only a cell and a step; DrawMap puts the panel's grid into
        // TileEntityData::GridMap() before it calls this function.
        auto run = RoamStateBase::Run(g.cell, step);
        cells.insert(cells.end(), run.begin(), run.end());
    };
    if (g.kind == 'A' || g.kind == 'B') {
        cells.push_back(g.cell);
        // B looks along its column before its row, while A has the row alone. This order decides
        // ties below.
        if (g.kind == 'B') add({0, -1}), add({0, 1});
        add({-1, 0}), add({1, 0});
        GameGridPos best = g.cell;
        // Only a strictly greater distance replaces the best, so the first of several equally far
        // cells wins. A guard of kind B with three free cells below and three to the right heads
        // down.
        for (auto& c : cells)
            if (GameGridPos::Distance(c, g.cell) > GameGridPos::Distance(best, g.cell)) best = c;
        // A guard that is walled in has only its own cell, so the target stays unset and DrawMap
        // leaves it facing +x.
        if (!(best == g.cell)) *firstTarget = best;
        return cells;
    }
    if (g.kind == 'N' || !g.enemy) return cells;
    // The other roaming kinds, C, D, E and H, keep this radius. F and G take theirs from the
    // table: a PatrolRangeValue of (3, 4) has length 5 and gives 4.
    float range = 6.0f;
    if (g.kind == 'F' || g.kind == 'G')
        range = std::hypot(g.enemy->PatrolRangeValue.x, g.enemy->PatrolRangeValue.y) - 1;
    return RoamStateBase::AreaCells(g.cell, range);
}

// Free sight from a to b (in cells) across the grid; the cell looked at is itself one that may
// stop it (a pixel on a wall or in grass is not shaded).
bool Sees(const GameGrid& grid, double ax, double ay, double bx, double by) {
    // Cells outside the grid count as blocked. Contains has to be asked first, since At would
    // otherwise be called with a position that is not there.
    return Tools::SightLineClear(
        ax, ay, bx, by, [&](int x, int y) { return !grid.Contains(x, y) || StopsSight(grid.At(x, y)); });
}

SDL_Surface* Text(TTF_Font* font, const std::string& text, SDL_Color colour, int wrap) {
    // A null result stands for "no label" and is accepted by Blit, so a missing font needs no
    // handling elsewhere. The caller owns a surface that is returned, and the wrap width is in
    // pixels.
    if (!font || text.empty()) return nullptr;
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(wrap));
}

// Takes over the surface and frees it, so the caller must read its size beforehand and not draw it
// a second time.
void Blit(SDL_Surface* from, SDL_Surface* to, int x, int y) {
    if (!from) return;
    SDL_Rect r{x, y, from->w, from->h};
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(from, nullptr, to, &r);
    SDL_FreeSurface(from);
}

struct Panel {
    int level = 0;
    std::string title, comment;
    GameGrid grid;
    std::vector<Guard> guards;
};

void DrawMap(SDL_Surface* sheet, const Panel& p, int left, int top, int cell, TTF_Font* letterFont) {
    Canvas cv(sheet);
    const int h = p.grid.GetLength(1);
    // Both take map coordinates in cells, fractions allowed. With h 10, top 40 and cell 22, y = 0
    // lands at 260 and y = 1 at 238, so the upper edge of cell y is py(y + 1).
    auto px = [&](double x) { return left + x * cell; };
    auto py = [&](double y) { return top + (h - y) * cell; }; // y up in the map, down on the sheet
    for (int x = 0; x < p.grid.GetLength(0); ++x)
        for (int y = 0; y < h; ++y) {
            const auto& c = p.grid.At(x, y);
            cv.Rect(static_cast<int>(px(x)), static_cast<int>(py(y + 1)), cell, cell, CellColour(c));
            // Keys and chests as a small mark on their floor.
            for (int id : c.TileIdList) {
                // The last colour is merely what remains for 502; the test below keeps every other
                // id from being drawn.
                Rgba mark = id == 500   ? Rgba{250, 210, 20}
                            : id == 501 ? Rgba{230, 60, 120}
                                        : Rgba{40, 200, 220};
                if (id >= 500 && id <= 502)
                    cv.Rect(static_cast<int>(px(x + 0.2)), static_cast<int>(py(y + 0.8)), cell * 6 / 10,
                            cell * 6 / 10, mark);
            }
            // A hairline grid keeps cells countable.
            cv.Rect(static_cast<int>(px(x)), static_cast<int>(py(y + 1)), cell, 1, {0, 0, 0, 28});
            cv.Rect(static_cast<int>(px(x)), static_cast<int>(py(y + 1)), 1, cell, {0, 0, 0, 28});
        }
    // Patrol cells first, then cones, then the guards on top.
    TileEntityData::GridMap() = p.grid;
    // Filled by the patrol pass and read by the cone pass, so the patrols have to be done for all
    // guards first. It stays empty for kinds without a fixed first walk.
    std::vector<std::optional<GameGridPos>> targets(p.guards.size());
    std::vector<double> facings(p.guards.size(), 0.0);
    for (std::size_t i = 0; i < p.guards.size(); ++i) {
        Rgba tint = KindColour(p.guards[i].kind);
        // The runs of A and B are tinted about twice as strongly as the roaming areas, which would
        // otherwise drown them.
        tint.a = p.guards[i].kind == 'A' || p.guards[i].kind == 'B' ? 70 : 34;
        for (auto& c : PatrolCells(p.guards[i], &targets[i]))
            cv.Rect(static_cast<int>(px(c.x + 0.15)), static_cast<int>(py(c.y + 0.85)), cell * 7 / 10,
                    cell * 7 / 10, tint);
    }
    for (std::size_t i = 0; i < p.guards.size(); ++i) {
        const Guard& g = p.guards[i];
        // The facing stays 0 for such a guard, and a shield would then be drawn towards +x.
        if (!g.fov) continue;
        const double gx = g.cell.x + 0.5, gy = g.cell.y + 0.5;
        // Guards spawn facing +x; kinds A and B turn at once to their first walk.
        double facing = 0;
        // Measured in map coordinates with y up: a target straight above the guard gives pi / 2.
        if (targets[i]) facing = std::atan2(targets[i]->y - g.cell.y, targets[i]->x - g.cell.x);
        // The table's distance is divided by 4 to get cells, so 20 reaches 5 cells. RayAngle is
        // the full opening in degrees, so 90 gives half = pi / 4 to each side.
        const double reach = g.fov->RayDistance / 4.0, half = g.fov->RayAngle * M_PI / 360.0;
        // Covers the square around the cone. The loop starts at gy + reach because the larger map
        // y is the smaller row on the sheet.
        for (int j = static_cast<int>(py(gy + reach)); j <= static_cast<int>(py(gy - reach)); ++j)
            for (int k = static_cast<int>(px(gx - reach)); k <= static_cast<int>(px(gx + reach)); ++k) {
                // The reverse of px and py, taken at the pixel's centre. With h 10, top 40 and
                // cell 22, row 259 gives 10 - 219.5 / 22 = 0.02, just inside the bottom cell.
                double wx = (k + 0.5 - left) / cell, wy = h - (j + 0.5 - top) / cell;
                double dx = wx - gx, dy = wy - gy;
                if (std::hypot(dx, dy) > reach) continue;
                if (std::abs(std::remainder(std::atan2(dy, dx) - facing, 2 * M_PI)) > half) continue;
                // The sight line is traced last, as it is the costly test and runs per pixel;
                // distance and angle have already ruled out much of the square.
                if (Sees(p.grid, gx, gy, wx, wy)) cv.Blend(k, j, {255, 236, 90, 120});
            }
        // Kept for the shield, which is drawn later. Arc measures angles with y down, so it is
        // given this one negated.
        facings[i] = facing;
    }
    for (std::size_t i = 0; i < p.guards.size(); ++i) {
        const Guard& g = p.guards[i];
        const double gx = px(g.cell.x + 0.5), gy = py(g.cell.y + 0.5);
        // The white disc is slightly larger than the coloured one above it, which leaves a rim
        // that sets the guard off from walls and cones.
        cv.Disc(gx, gy, cell * 0.42, {255, 255, 255});
        cv.Disc(gx, gy, cell * 0.34, KindColour(g.kind));
        // Shielded guards: a white shield on the side they face.
        if (g.shielded) cv.Arc(gx, gy, cell * 0.56, cell * 0.2, -facings[i], M_PI / 2.5, {90, 170, 255});
        if (SDL_Surface* letter = Text(letterFont, std::string(1, g.kind), {255, 255, 255, 255}, cell)) {
            // Read before Blit, which frees the surface. Half of each size is taken off to centre
            // the letter on the guard.
            const int w = letter->w, h = letter->h;
            Blit(letter, sheet, static_cast<int>(gx) - w / 2, static_cast<int>(gy) - h / 2);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    auto flags = Tools::ToolFlags::Parse({argv + 1, argv + argc}, {},
                                         {"--root", "--cell", "--columns", "--levels"}, 1);
    // A result of 0 or more means the run is over, with that exit code; a negative one lets it go
    // on.
    if (int code = flags.ExitCode("levelsheet", kUsage); code >= 0) return code;
    if (flags.positional.size() != 1) {
        std::fprintf(stderr, "levelsheet: expected the output path\n%s", kUsage);
        return 2;
    }
    const fs::path root = flags.Value("--root", ".");
    int cell = 0, columns = 0, first = 0, last = 0;
    const std::string range = flags.Value("--levels", "0-9999");
    try {
        cell = Number(flags.Value("--cell", "22"));
        columns = Number(flags.Value("--columns", "6"));
        // The search starts at the second character so that a leading minus is not taken for the
        // dash. "3-7" gives 3 and 7, "7" gives 7 for both ends, and "-5" is read as one negative
        // number that the check below refuses.
        const auto dash = range.find('-', 1);
        first = Number(range.substr(0, dash));
        last = dash == std::string::npos ? first : Number(range.substr(dash + 1));
    } catch (const std::exception&) {
        // A zero cell size fails the range check right below, so text that is no number gets the
        // same message as a number out of range.
        cell = columns = 0;
    }
    if (cell < 8 || cell > 128 || columns < 1 || columns > 64 || first < 0 || last < first) {
        std::fprintf(stderr,
                     "levelsheet: --cell takes 8 to 128, --columns 1 to 64, --levels N or FROM-TO\n%s",
                     kUsage);
        return 2;
    }

    auto levels = LoadTable<DRLevel>(root, "Level");
    auto timed = LoadTable<DRLimitedTimeLevel>(root, "LimitedTimeLevel");
    auto tiles = LoadTable<DRTileInfo>(root, "TileInfo");
    auto enemies = LoadTable<DREnemy>(root, "Enemy");
    auto fovs = LoadTable<DREnemyFOV>(root, "EnemyFOV");
    // Checked only after all five have been tried, so one run reports every table that is at
    // fault.
    if (!levels || !timed || !tiles || !enemies || !fovs) return 1;

    std::vector<Panel> panels;
    int failures = 0;
    for (auto* row : levels->GetAllDataRows()) {
        if (row->Id() < first || row->Id() > last) continue;
        Panel p;
        p.level = row->Id();
        try {
            auto map = GridMapData::FromJson(nlohmann::json::parse(ReadText(root / row->AssetPath)));
            p.grid = map.GetGameGridMap();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "levelsheet: level %d: %s: %s\n", p.level, row->AssetPath.c_str(), e.what());
            // A level that cannot be read is left out and the rest are still drawn, but the count
            // makes the exit code 1 at the end.
            ++failures;
            continue;
        }
        for (int x = 0; x < p.grid.GetLength(0); ++x)
            for (int y = 0; y < p.grid.GetLength(1); ++y) {
                auto& c = p.grid.At(x, y);
                // Each cell starts walkable and a single blocking tile closes it. An id that
                // TileInfo does not have changes nothing.
                c.SetCanWalk(true);
                for (int id : c.TileIdList) {
                    const DRTileInfo* info = tiles->GetDataRow(id);
                    if (info && !info->CanWalk) c.SetCanWalk(false);
                    // "NoviceEnemy" has to be named because it does not begin with "Enemy".
                    if (!info || (info->LoginType.rfind("Enemy", 0) != 0 && info->LoginType != "NoviceEnemy"))
                        continue;
                    Guard g;
                    g.cell = {x, y};
                    // The kind is the last letter of the type, so "EnemyA" gives A. The training
                    // guard would give 'y' by that rule and is therefore set to N.
                    g.kind = info->LoginType == "NoviceEnemy" ? 'N' : info->LoginType.back();
                    g.shielded = id >= 405 && id <= 407;
                    // The tile's id is also the key of its row in the Enemy table, and that row
                    // names the view cone through FovID.
                    g.enemy = enemies->GetDataRow(id);
                    g.fov = g.enemy ? fovs->GetDataRow(g.enemy->FovID) : nullptr;
                    p.guards.push_back(g);
                }
            }
        p.title = std::to_string(p.level) + (p.level == 0 ? "  tutorial" : "");
        // A level without a row in the LimitedTimeLevel table gets no time in its title. Fractions
        // of a second are cut off.
        if (auto* t = timed->GetDataRow(p.level))
            p.title += "  timed " + std::to_string(static_cast<int>(t->TotalTime)) + " s";
        p.title += "  " + std::to_string(p.guards.size()) + " guards";
        p.comment = MapComment(root, row->AssetPath);
        panels.push_back(std::move(p));
    }
    // Stops before the sheet is measured, for example when --levels names a range that holds no
    // level.
    if (panels.empty()) {
        std::fprintf(stderr, "levelsheet: no level could be drawn\n");
        return 1;
    }

    if (TTF_Init() != 0)
        std::fprintf(stderr, "levelsheet: no fonts (%s); the sheet has no labels\n", TTF_GetError());
    // A font that does not open is null, and so are the labels made with it; the sheet is still
    // drawn.
    TTF_Font* titleFont = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 16);
    TTF_Font* textFont = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    // The letter is 40 percent of the cell but at least 7 points: a cell of 22 gives 8, and a cell
    // of 8 would give 3 and so gets 7.
    TTF_Font* letterFont =
        TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::max(7, cell * 4 / 10));

    // Panels share the size of the widest and the tallest map, which keeps the columns and rows of
    // the sheet aligned.
    int maxW = 0, maxH = 0;
    for (auto& p : panels)
        maxW = std::max(maxW, p.grid.GetLength(0)), maxH = std::max(maxH, p.grid.GetLength(1));
    // Labels are made first: the tallest one sets the label band of every panel.
    const int pad = 16, textW = maxW * cell;
    std::vector<std::pair<SDL_Surface*, SDL_Surface*>> labels;
    int labelH = 24;
    for (auto& p : panels) {
        labels.push_back({Text(titleFont, p.title, {20, 20, 20, 255}, textW),
                          Text(textFont, p.comment, {60, 60, 60, 255}, textW)});
        // The comment is drawn 20 pixels below the title, so 26 leaves 6 pixels free above the
        // map. A comment 30 high makes the band 56. A missing comment leaves the minimum of 24.
        if (labels.back().second) labelH = std::max(labelH, 26 + labels.back().second->h);
    }
    const int panelW = maxW * cell + pad, panelH = maxH * cell + labelH + pad;
    // Rounds up: 13 panels in 6 columns give (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(panels.size()) + columns - 1) / columns;
    SDL_Surface* legend = Text(textFont, kLegend, {40, 40, 40, 255}, columns * panelW - pad);
    // Measured before the sheet is made, because the height of the wrapped text is part of the
    // sheet's height.
    const int legendH = legend ? legend->h + pad : pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, columns * panelW + pad, rows * panelH + pad + legendH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 250, 250, 246, 255));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const int left = pad + static_cast<int>(i % columns) * panelW,
                  top = pad + static_cast<int>(i / columns) * panelH;
        // Blit frees both labels, so the pointers in the list are of no use after this pass.
        Blit(labels[i].first, sheet, left, top);
        Blit(labels[i].second, sheet, left, top + 20);
        DrawMap(sheet, panels[i], left, top + labelH, cell, letterFont);
    }
    Blit(legend, sheet, pad, rows * panelH + pad / 2);

    const std::string out = flags.positional[0];
    int rc = 0;
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "levelsheet: %s: %s\n", out.c_str(), IMG_GetError());
        // Failure to save is remembered and not returned at once, so that the surface and fonts
        // below are still released.
        rc = 1;
    } else {
        std::printf("%s: %zu levels\n", out.c_str(), panels.size());
    }
    SDL_FreeSurface(sheet);
    if (titleFont) TTF_CloseFont(titleFont);
    if (textFont) TTF_CloseFont(textFont);
    if (letterFont) TTF_CloseFont(letterFont);
    TTF_Quit();
    // A failed save comes first; otherwise levels that were left out give 1 even though the PNG
    // was written.
    return rc != 0 ? rc : failures != 0 ? 1 : 0;
}
