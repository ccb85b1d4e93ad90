// Renders every generated sprite into one PNG so the look can be reviewed at a glance: one band per
// group (each tile style, each skin and guard, weapons, props, effects, UI), on a checkerboard so
// transparency shows, each group and sprite labelled. Runs headless: SVGs are rasterised by
// SDL_image onto software surfaces; labels use the system's DejaVu font when it is there.
//   contactsheet [REPO_ROOT] [OUT.png] [SCALE] [GROUP-PREFIX]
#include "tools/art/lib/ArtCatalog.h"
#include "tools/art/lib/Manifest.h"
#include "tools/lib/ToolFlags.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
            int w = std::max(1, static_cast<int>(probe->w * scale)),
                h = std::max(1, static_cast<int>(probe->h * scale));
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

// The character assembled the way the body templates place its parts (positions in world units,
// centred sprites): feet, torso, arms or hands, the weapon for guards, and the head on top.
// The surface cut to its drawn pixels (and a small margin), so a figure sits centred in its cell.
SDL_Surface* Trim(SDL_Surface* s) {
    SDL_LockSurface(s);
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return s;
    const int m = 4;
    SDL_Rect from{std::max(0, x0 - m), std::max(0, y0 - m), 0, 0};
    from.w = std::min(s->w, x1 + m + 1) - from.x;
    from.h = std::min(s->h, y1 + m + 1) - from.y;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &from, out, nullptr);
    SDL_FreeSurface(s);
    return out;
}

// A label in the sheet's font, or null when no font could be opened (the sheet then has none).
SDL_Surface* Label(TTF_Font* font, const std::string& text, SDL_Color colour) {
    if (!font || text.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(font, text.c_str(), colour);
}

// "Assets/.../Pistol_Head.svg" in the group "Guard Pistol" is "Head.svg"; other names stay whole.
std::string ShortName(const std::string& path, const std::string& group) {
    std::string name = path.substr(path.rfind('/') + 1);
    auto space = group.find(' ');
    std::string prefix = space == std::string::npos ? "" : group.substr(space + 1) + "_";
    if (!prefix.empty() && name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    return name;
}

SDL_Surface* Compose(const std::string& root, const std::vector<std::string>& parts, bool guard,
                     double scale) {
    auto find = [&](const std::string& suffix) -> std::string {
        for (const auto& p : parts)
            if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
                return p;
        return {};
    };
    std::string weapon;
    if (guard) {
        std::string head = find("_Head.svg");
        std::string kind = head.substr(head.rfind('/') + 1);
        kind = kind.substr(0, kind.find('_'));
        static const std::map<std::string, std::string> guns = {
            {"Novice", "Training"},   {"Pistol", "Pistol"},         {"Rifle", "Rifle"},
            {"SMG", "SMG"},           {"Shotgun", "Shotgun"},       {"Sniper", "Sniper"},
            {"ShieldRifle", "Rifle"}, {"ShieldShotgun", "Shotgun"}, {"ShieldSniper", "Sniper"}};
        auto it = guns.find(kind);
        if (it != guns.end()) weapon = "Assets/GameMain/Textures/Weapon/" + it->second + ".svg";
    }
    struct Piece {
        std::string path;
        double x, y;
    };
    std::vector<Piece> pieces = {
        {find("_Foot.svg"), 0.3, 0.5}, {find("_Foot.svg"), 0.3, -0.5}, {find("_Body.svg"), 0, 0}};
    if (guard) {
        pieces.push_back({find("_ArmLeft.svg"), 0.6, 0.85});
        pieces.push_back({find("_ArmRight.svg"), 0.6, -0.85});
        pieces.push_back({weapon, 0.85, -0.8}); // held by the grip at the sprite's centre
    } else {
        pieces.push_back({find("_HandLeft.svg"), 0.55, 0.95});
        pieces.push_back({find("_HandRight.svg"), 0.9, -0.9});
    }
    pieces.push_back({find("_Head.svg"), 0.05, 0});
    const double ppu = 32 * scale; // pixels per world unit on the sheet
    const int w = static_cast<int>(5 * ppu), h = static_cast<int>(5 * ppu);
    SDL_Surface* fig = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(fig, nullptr, SDL_MapRGBA(fig->format, 0, 0, 0, 0));
    for (const auto& p : pieces) {
        if (p.path.empty()) continue;
        SDL_Surface* s = LoadScaled(root + "/" + p.path, scale);
        if (!s) continue;
        // World (x, y) with y up; the figure's centre sits 1.5 units from the left.
        SDL_Rect r{static_cast<int>(1.5 * ppu + p.x * ppu - s->w / 2.0),
                   static_cast<int>(h / 2.0 - p.y * ppu - s->h / 2.0), s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, fig, &r);
        SDL_FreeSurface(s);
    }
    return Trim(fig);
}

void Checker(SDL_Surface* sheet, SDL_Rect r) {
    for (int y = r.y; y < r.y + r.h; y += 8)
        for (int x = r.x; x < r.x + r.w; x += 8) {
            SDL_Rect c{x, y, std::min(8, r.x + r.w - x), std::min(8, r.y + r.h - y)};
            bool odd = ((x - r.x) / 8 + (y - r.y) / 8) % 2;
            SDL_FillRect(sheet, &c,
                         odd ? SDL_MapRGB(sheet->format, 200, 200, 206)
                             : SDL_MapRGB(sheet->format, 232, 232, 238));
        }
}

const char* kUsage =
    "Usage: contactsheet [REPO_ROOT] [OUT.png] [SCALE] [GROUP-PREFIX]\n"
    "  Renders every generated sprite into one labelled PNG (default: build/contact-sheet.png,\n"
    "  scale 0.5, every group; GROUP-PREFIX keeps only the groups whose names start with it).\n"
    "  --help  show this text\n";

} // namespace

int main(int argc, char** argv) {
    auto flags = Tools::ToolFlags::Parse({argv + 1, argv + argc}, {}, {}, 4);
    if (int code = flags.ExitCode("contactsheet", kUsage); code >= 0) return code;
    auto arg = [&](std::size_t i, const char* fallback) {
        return i < flags.positional.size() ? flags.positional[i] : std::string(fallback);
    };
    std::string root = arg(0, ".");
    std::string out = arg(1, "build/contact-sheet.png");
    std::string only = arg(3, ""); // optional: only groups whose names start with this
    char* end = nullptr;
    std::string scaleText = arg(2, "0.5");
    double scale = std::strtod(scaleText.c_str(), &end);
    if (*end || !(scale > 0 && scale <= 8)) {
        std::fprintf(stderr, "contactsheet: SCALE must be a number above 0 and at most 8: %s\n%s",
                     scaleText.c_str(), kUsage);
        return 2;
    }
    if (auto folder = std::filesystem::path(out).parent_path(); !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());

    // Groups in catalogue order; manifest sprites the catalogue does not know go to "Other".
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> groups;
    auto put = [&](const std::string& g, const std::string& p) {
        if (!only.empty() && g.rfind(only, 0) != 0) return;
        if (!groups.count(g)) order.push_back(g);
        groups[g].push_back(p);
    };
    for (const auto& a : ArtCatalog())
        put(a.group, a.path);
    Manifest m = ReadManifest(root + "/Assets/GameMain/ArtManifest.txt");
    if (m.ok)
        for (const auto& e : m.entries)
            if (IsSpritePath(e.path) && !FindArt(e.path)) put("Other", e.path);

    if (TTF_Init() != 0) std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
    TTF_Font* groupFont = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 16);
    TTF_Font* labelFont = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    if (!groupFont || !labelFont) std::fprintf(stderr, "no label font: %s\n", TTF_GetError());
    const int width = 2400, pad = 6, band = 22;
    std::vector<std::vector<Tile>> rows;
    int failures = 0;
    for (const auto& g : order) {
        std::vector<Tile> row;
        // Characters and small props are shown larger than tiles so their details can be judged.
        bool small = g.rfind("Player", 0) == 0 || g.rfind("Guard", 0) == 0 || g == "Weapons" ||
                     g == "Bullets" || g == "Props" || g == "Effects";
        double k = small ? scale * 4 : scale;
        if (g.rfind("Player", 0) == 0 || g.rfind("Guard", 0) == 0) {
            SDL_Surface* fig = Compose(root, groups[g], g.rfind("Guard", 0) == 0, scale * 4);
            if (fig) row.push_back({fig, "assembled"});
        }
        for (const auto& p : groups[g]) {
            SDL_Surface* s = LoadScaled(root + "/" + p, k);
            if (!s) {
                std::fprintf(stderr, "%s: cannot load (%s)\n", p.c_str(), IMG_GetError());
                ++failures;
                continue;
            }
            row.push_back({s, ShortName(p, g)});
        }
        rows.push_back(std::move(row));
    }
    // Lay out: wrap each group's row at the sheet width.
    // Each sprite in a cell as wide as it or its label, centred, its label under it.
    struct Placed {
        SDL_Surface* s;
        SDL_Rect r;    // the sprite
        SDL_Rect cell; // the checkerboard behind it
        SDL_Surface* label;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<SDL_Rect, SDL_Surface*>> bands;
    int y = pad;
    for (size_t gi = 0; gi < rows.size(); ++gi) {
        bands.push_back({{0, y, width, band}, Label(groupFont, order[gi], {20, 20, 24, 255})});
        y += band + pad;
        int x = pad, rowH = 0;
        for (auto& t : rows[gi]) {
            SDL_Surface* label = Label(labelFont, t.path, {235, 235, 240, 255});
            int labelH = label ? label->h + 2 : 0;
            int cellW = std::min(width - 2 * pad, std::max(t.surface->w, label ? label->w : 0) + 8);
            int cellH = t.surface->h + 8;
            if (x + cellW > width - pad && x > pad) {
                x = pad;
                y += rowH + pad;
                rowH = 0;
            }
            SDL_Rect cell{x, y, cellW, cellH};
            SDL_Rect r{x + (cellW - t.surface->w) / 2, y + 4, t.surface->w, t.surface->h};
            placed.push_back({t.surface, r, cell, label});
            x += cellW + pad;
            rowH = std::max(rowH, cellH + labelH);
        }
        y += rowH + pad;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 60, 70));
    for (size_t i = 0; i < bands.size(); ++i) {
        Uint8 c = static_cast<Uint8>(i % 2 ? 255 : 200);
        SDL_FillRect(sheet, &bands[i].first,
                     SDL_MapRGB(sheet->format, c, static_cast<Uint8>(120 + (i * 37) % 120), 60));
        if (SDL_Surface* l = bands[i].second) {
            SDL_Rect at{pad, bands[i].first.y + (band - l->h) / 2, l->w, l->h};
            SDL_BlitSurface(l, nullptr, sheet, &at);
            SDL_FreeSurface(l);
        }
    }
    for (auto& p : placed) {
        Checker(sheet, p.cell);
        SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(p.s, nullptr, sheet, &p.r);
        SDL_FreeSurface(p.s);
        if (p.label) {
            SDL_Rect at{p.cell.x + (p.cell.w - p.label->w) / 2, p.cell.y + p.cell.h + 1, p.label->w,
                        p.label->h};
            SDL_BlitSurface(p.label, nullptr, sheet, &at);
            SDL_FreeSurface(p.label);
        }
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu sprites in %zu groups, %d x %d, %d failed to load\n", out.c_str(), placed.size(),
                order.size(), width, y, failures);
    SDL_FreeSurface(sheet);
    if (groupFont) TTF_CloseFont(groupFont);
    if (labelFont) TTF_CloseFont(labelFont);
    TTF_Quit();
    IMG_Quit();
    return failures ? 1 : 0;
}
