// Renders every generated sprite into one PNG so the look can be reviewed at a glance: one band per
// group (each tile style, each skin and guard, weapons, props, effects, UI), on a checkerboard so
// transparency shows. Runs headless: SVGs are rasterised by SDL_image onto software surfaces.
//   contactsheet [REPO_ROOT] [OUT.png] [SCALE]
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "tools/art/lib/ArtCatalog.h"
#include "tools/art/lib/Manifest.h"

using namespace Tools::Art;

namespace {

struct Tile {
    SDL_Surface* surface;
    std::string path;
};

SDL_Surface* LoadScaled(const std::string& file, double scale) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (file.size() > 4 && file.substr(file.size() - 4) == ".svg") {
        // Read the intrinsic size first, then rasterise at the sheet's scale.
        SDL_Surface* probe = IMG_LoadSVG_RW(rw);
        if (probe) {
            int w = std::max(1, static_cast<int>(probe->w * scale)), h = std::max(1, static_cast<int>(probe->h * scale));
            SDL_FreeSurface(probe);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            s = IMG_LoadSizedSVG_RW(rw, w, h);
        }
    } else {
        s = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    return s;
}

void Checker(SDL_Surface* sheet, SDL_Rect r) {
    for (int y = r.y; y < r.y + r.h; y += 8)
        for (int x = r.x; x < r.x + r.w; x += 8) {
            SDL_Rect c{x, y, std::min(8, r.x + r.w - x), std::min(8, r.y + r.h - y)};
            bool odd = ((x - r.x) / 8 + (y - r.y) / 8) % 2;
            SDL_FillRect(sheet, &c, odd ? SDL_MapRGB(sheet->format, 200, 200, 206) : SDL_MapRGB(sheet->format, 232, 232, 238));
        }
}

} // namespace

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : ".";
    std::string out = argc > 2 ? argv[2] : "contact-sheet.png";
    double scale = argc > 3 ? std::atof(argv[3]) : 0.5;
    if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());

    // Groups in catalogue order; manifest sprites the catalogue does not know go to "Other".
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> groups;
    auto put = [&](const std::string& g, const std::string& p) {
        if (!groups.count(g)) order.push_back(g);
        groups[g].push_back(p);
    };
    for (const auto& a : ArtCatalog()) put(a.group, a.path);
    Manifest m = ReadManifest(root + "/Assets/GameMain/ArtManifest.txt");
    if (m.ok)
        for (const auto& e : m.entries)
            if (IsSpritePath(e.path) && !FindArt(e.path)) put("Other", e.path);

    const int width = 2400, pad = 6, band = 10;
    std::vector<std::vector<Tile>> rows;
    int failures = 0;
    for (const auto& g : order) {
        std::vector<Tile> row;
        for (const auto& p : groups[g]) {
            SDL_Surface* s = LoadScaled(root + "/" + p, scale);
            if (!s) {
                std::fprintf(stderr, "%s: cannot load (%s)\n", p.c_str(), IMG_GetError());
                ++failures;
                continue;
            }
            row.push_back({s, p});
        }
        rows.push_back(std::move(row));
    }
    // Lay out: wrap each group's row at the sheet width.
    struct Placed {
        SDL_Surface* s;
        SDL_Rect r;
    };
    std::vector<Placed> placed;
    std::vector<SDL_Rect> bands;
    int y = pad;
    for (size_t gi = 0; gi < rows.size(); ++gi) {
        bands.push_back({0, y, width, band});
        y += band + pad;
        int x = pad, rowH = 0;
        for (auto& t : rows[gi]) {
            if (x + t.surface->w > width - pad && x > pad) {
                x = pad;
                y += rowH + pad;
                rowH = 0;
            }
            placed.push_back({t.surface, {x, y, t.surface->w, t.surface->h}});
            x += t.surface->w + pad;
            rowH = std::max(rowH, t.surface->h);
        }
        y += rowH + pad;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 60, 70));
    for (size_t i = 0; i < bands.size(); ++i) {
        Uint8 c = static_cast<Uint8>(i % 2 ? 255 : 200);
        SDL_FillRect(sheet, &bands[i], SDL_MapRGB(sheet->format, c, static_cast<Uint8>(120 + (i * 37) % 120), 60));
    }
    for (auto& p : placed) {
        Checker(sheet, p.r);
        SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(p.s, nullptr, sheet, &p.r);
        SDL_FreeSurface(p.s);
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu sprites in %zu groups, %d x %d, %d failed to load\n", out.c_str(), placed.size(),
                order.size(), width, y, failures);
    SDL_FreeSurface(sheet);
    IMG_Quit();
    return failures ? 1 : 0;
}
