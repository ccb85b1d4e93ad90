/*
 * Turns image bytes into sprites and hands out SDL textures for them, rasterising SVG again for
 * each drawn size and decoding other images once. Load finds bytes by path and FromBytes measures
 * them; no texture exists until TextureFor is asked for one. A sprite owns its textures and their
 * kept pixels in its Cache, tied to a single renderer at a time. A process-wide set of live
 * sprites lets ReleaseTextures empty these caches, which must happen while the renderer still
 * exists.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/SoftwareGeometry.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace Engine {

// Holds raw SDL pointers with no destructor of its own: DropTextures and the eviction in
// TextureFor are what free them.
struct Sprite::Cache {
    struct Entry {
        // The lookup key: the clamped raster size for SVG, 0 by 0 for the single entry of any
        // other image.
        int w, h;
        SDL_Texture* texture;
        // Value of g_useCounter at the last request; the smallest one is evicted first.
        std::uint64_t lastUse;
        SDL_Surface* pixels = nullptr; // kept for software drawing
    };
    SDL_Renderer* renderer = nullptr;
    std::vector<Entry> entries; // SVG: one per rasterised size; PNG: one
};

namespace {

// Every live sprite, so that all textures can be dropped before their renderer is destroyed.
std::set<Sprite*>& LiveSprites() {
    static std::set<Sprite*> live;
    return live;
}

// Made after the live set, so it is destroyed first at exit: the sprites it frees still find the
// set to leave.
std::map<std::string, std::shared_ptr<Sprite>>& PathCache() {
    LiveSprites();
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Shared by all sprites. Only the order of its values matters, and only within one cache.
std::uint64_t g_useCounter = 0;

// Searches all the bytes, since an XML declaration, doctype or comment may stand before the root
// element.
bool LooksLikeSvg(const std::string& bytes) {
    return bytes.find("<svg") != std::string::npos;
}

// A length attribute of the root element in pixels ("128", "128px", "12.5"); 0 when absent or in
// a unit we do not scale (percent, em).
float SvgLength(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must follow whitespace, so the "width" inside "stroke-width" is passed over and
        // the search goes on behind it.
        bool boundary = at > 0 && (std::isspace(static_cast<unsigned char>(tag[at - 1])));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (!boundary || p >= tag.size() || tag[p] != '=') {
            at = p;
            continue;
        }
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return 0;
        char q = tag[p++];
        std::size_t end = tag.find(q, p);
        if (end == std::string::npos) return 0;
        std::string v = tag.substr(p, end - p);
        char* rest = nullptr;
        float f = std::strtof(v.c_str(), &rest);
        std::string unit = rest ? std::string(rest) : std::string();
        unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
                   unit.end());
        // "12.5 px" gives 12.5, as spaces are stripped from the unit; "50%" gives 0. Writing !(f >
        // 0) also turns away NaN, which f <= 0 would let through.
        if (rest == v.c_str() || !(unit.empty() || unit == "px") || !(f > 0)) return 0;
        return f;
    }
    return 0;
}

// The intrinsic size from the root <svg> element: width and height, else the viewBox.
Vector2 SvgSize(const std::string& bytes) {
    std::size_t start = bytes.find("<svg");
    if (start == std::string::npos) return {};
    std::size_t end = bytes.find('>', start);
    std::string tag = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    float w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
    if (w > 0 && h > 0) return {w, h};
    std::size_t vb = tag.find("viewBox");
    if (vb != std::string::npos) {
        std::size_t q = tag.find_first_of("\"'", vb);
        // With no closing quote the computed count becomes huge and substr stops at the tag's end,
        // so the numbers are still read.
        if (q != std::string::npos) {
            // Four numbers separated by spaces or commas.
            std::string s = tag.substr(q + 1, tag.find_first_of("\"'", q + 1) - q - 1);
            std::replace(s.begin(), s.end(), ',', ' ');
            std::istringstream nums(s);
            float x, y, vw, vh;
            if (nums >> x >> y >> vw >> vh && vw > 0 && vh > 0) {
                // One known side takes the other from the viewBox's proportions: width 100 with a
                // 200 by 50 viewBox gives 100 · 50 / 200 = 25 high.
                if (w > 0) return {w, w * vh / vw};
                if (h > 0) return {h * vw / vh, h};
                return {vw, vh};
            }
        }
    }
    return {};
}

// The stream reads straight from bytes without copying them, so bytes must outlive the call.
// IMG_Load_RW gets 0 for its free flag because the stream is closed here for both kinds. The
// caller frees the surface; null means the decoding failed. Sizes matter only for SVG, where 0 by
// 0 leaves the choice to the rasteriser.
SDL_Surface* SurfaceFromBytes(const std::string& bytes, bool svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
}

// Answers false whenever the pixels can't be examined: a wrong false only costs blending, while a
// wrong true would draw clear pixels as solid.
bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s)) return false;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    // Rows are found through the pitch, in bytes, because a surface may pad them beyond w · 4.
    for (int y = 0; y < argb->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    }
    if (argb != s) SDL_FreeSurface(argb);
    return opaque;
}

// The message goes to the caller's error or to the log, never to both.
void Fail(AssetError* error, const std::string& path, const std::string& message) {
    std::string text = path + ": " + message;
    if (error) {
        error->path = path;
        error->message = text;
    } else {
        Debug::LogError("Sprite " + text);
    }
}

} // namespace

// PrepareSvg reads _bytes and _pixelSize, so it has to wait until the members are set.
Sprite::Sprite(std::string path, std::string bytes, bool svg, Vector2 pixelSize)
    : _path(std::move(path)), _bytes(std::move(bytes)), _svg(svg), _pixelSize(pixelSize),
      _cache(std::make_unique<Cache>()) {
    LiveSprites().insert(this);
    if (_svg) PrepareSvg();
}

// Splits the text just after "<svg" into _svgHead and _svgTail, so that TextureFor can put a new
// width and height between them without parsing again. If the tag is missing or never closed,
// _svgHead stays empty and TextureFor rasterises the original bytes instead.
void Sprite::PrepareSvg() {
    std::size_t start = _bytes.find("<svg");
    std::size_t end = start == std::string::npos ? std::string::npos : _bytes.find('>', start);
    if (end == std::string::npos) return;
    std::size_t attrsAt = start + 4;
    std::string attrs = _bytes.substr(attrsAt, end - attrsAt);
    // Drop the attributes the raster size replaces.
    for (const char* name : {"width", "height", "preserveAspectRatio"}) {
        // Matches names as SvgLength does; here too "stroke-width" must survive, or the drawing
        // would change.
        std::size_t at = 0;
        while ((at = attrs.find(name, at)) != std::string::npos) {
            std::size_t p = at + std::strlen(name);
            bool boundary = at > 0 && std::isspace(static_cast<unsigned char>(attrs[at - 1]));
            while (p < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[p])))
                ++p;
            if (!boundary || p >= attrs.size() || attrs[p] != '=') {
                at = p;
                continue;
            }
            ++p;
            while (p < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[p])))
                ++p;
            if (p >= attrs.size() || (attrs[p] != '"' && attrs[p] != '\'')) break;
            std::size_t close = attrs.find(attrs[p], p + 1);
            if (close == std::string::npos) break;
            // The position stays where the attribute began, so the next search starts on the text
            // that moved up and a repeated attribute goes too.
            attrs.erase(at, close + 1 - at);
        }
    }
    // Without a viewBox the drawing's own units are the intrinsic pixels.
    if (attrs.find("viewBox") == std::string::npos) {
        std::ostringstream vb;
        // A 64 by 32 drawing gets "0 0 64 32"; rasterised at 128 by 64 it then doubles in scale
        // instead of filling only a corner.
        vb << " viewBox=\"0 0 " << _pixelSize.x << ' ' << _pixelSize.y << '"';
        attrs += vb.str();
    }
    _svgHead = _bytes.substr(0, attrsAt);
    _svgTail = attrs + _bytes.substr(end);
}

Sprite::~Sprite() {
    LiveSprites().erase(this);
    DropTextures();
}

// KeepPixels with null comes first, while texture and surface are both still valid, to undo the
// pairing TextureFor made. The sprite stays usable: its bytes remain, and the next TextureFor
// builds anew. Calling this on an empty cache does nothing harmful, and SDL_FreeSurface accepts
// the null of an entry without kept pixels.
void Sprite::DropTextures() {
    for (auto& e : _cache->entries) {
        SoftwareGeometry::KeepPixels(e.texture, nullptr);
        SDL_DestroyTexture(e.texture);
        SDL_FreeSurface(e.pixels);
    }
    _cache->entries.clear();
    _cache->renderer = nullptr;
}

// Decodes a non-SVG image in full just to measure it and to reject unreadable bytes early; that
// surface is dropped and TextureFor decodes again. The result is not entered in the path cache.
std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& path, std::string bytes, AssetError* error) {
    bool svg = LooksLikeSvg(bytes);
    Vector2 size;
    if (svg) {
        size = SvgSize(bytes);
        if (size.x <= 0 || size.y <= 0) {
            // No usable size attributes: take what the rasteriser makes of it.
            SDL_Surface* s = SurfaceFromBytes(bytes, true, 0, 0);
            if (s) {
                size = Vector2(static_cast<float>(s->w), static_cast<float>(s->h));
                SDL_FreeSurface(s);
            }
        }
        if (size.x <= 0 || size.y <= 0) {
            Fail(error, path, "SVG without a usable width and height");
            return nullptr;
        }
    } else {
        SDL_Surface* s = SurfaceFromBytes(bytes, false, 0, 0);
        if (!s) {
            Fail(error, path, std::string("cannot read image: ") + IMG_GetError());
            return nullptr;
        }
        size = Vector2(static_cast<float>(s->w), static_cast<float>(s->h));
        SDL_FreeSurface(s);
    }
    return std::make_shared<Sprite>(path, std::move(bytes), svg, size);
}

// The cache shares ownership, so a loaded sprite lives at least until ClearCache. Failures are not
// remembered: the next call for the same path tries again.
std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath, AssetError* error) {
    auto& cache = PathCache();
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    // Read as every asset is: beneath the root, and only from a regular file (a FIFO would block).
    AssetError loadError;
    auto bytes = Assets::LoadText(assetPath, &loadError);
    if (!bytes) {
        if (error)
            *error = loadError;
        else
            Debug::LogError("Sprite " + loadError.message);
        return nullptr;
    }
    auto sprite = FromBytes(assetPath, std::move(*bytes), error);
    if (sprite) cache[assetPath] = sprite;
    return sprite;
}

// Sprites still held elsewhere survive this, but a later Load of their path makes a separate
// sprite.
void Sprite::ClearCache() {
    PathCache().clear();
}

// Walking the set is sound because DropTextures never adds or removes a sprite.
void Sprite::ReleaseTextures() {
    for (Sprite* s : LiveSprites())
        s->DropTextures();
}

int Sprite::cachedTextureCount() const {
    return static_cast<int>(_cache->entries.size());
}

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer, int w, int h) {
    return TextureFor(renderer, w, h, nullptr);
}

// The texture and the surface put in pixels still belong to the cache. Either may be freed by a
// later call that evicts an entry or brings another renderer, so callers should ask again rather
// than store them. A null pixels result means that no copy was kept.
SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer, int w, int h, const SDL_Surface** pixels) {
    if (pixels) *pixels = nullptr;
    if (!renderer) return nullptr;
    auto& c = *_cache;
    // Textures can't be used with a different renderer, so all go at once. The old renderer must
    // still exist here, or ReleaseTextures must have run before it was destroyed.
    if (c.renderer != renderer) {
        DropTextures();
        c.renderer = renderer;
    }
    if (!_svg) {
        if (!c.entries.empty()) {
            if (pixels) *pixels = c.entries.front().pixels;
            return c.entries.front().texture;
        }
        // The requested size is ignored: a bitmap has one texture at its own size, whatever it is
        // drawn at.
        w = h = 0;
    } else {
        if (w <= 0 || h <= 0) return nullptr;
        // Clamped before the lookup, so that all requests beyond the limit find the same entry.
        w = std::min(w, kMaxRasterSide);
        h = std::min(h, kMaxRasterSide);
        for (auto& e : c.entries)
            if (e.w == w && e.h == h) {
                e.lastUse = ++g_useCounter;
                if (pixels) *pixels = e.pixels;
                return e.texture;
            }
    }
    SDL_Surface* s = nullptr;
    if (_svg && !_svgHead.empty()) {
        // The rasteriser keeps the aspect ratio of the size attributes; give it the drawn ones.
        std::string sized = _svgHead + " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                            "\" preserveAspectRatio=\"none\"" + _svgTail;
        s = SurfaceFromBytes(sized, true, w, h);
    } else {
        s = SurfaceFromBytes(_bytes, _svg, w, h);
    }
    if (!s) {
        Debug::LogError("Sprite " + _path + ": cannot rasterise: " + IMG_GetError());
        return nullptr;
    }
    // Fully opaque images (floor tiles, walls) are copied without blending, which is much
    // cheaper on the software renderer; a translucent tint blends them again (RenderDraw).
    bool opaque = IsOpaque(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    // Software frames sample turned sprites from these pixels; the texture's are not reachable.
    SDL_Surface* kept = t && SoftwareGeometry::DrawsIntoFrame(renderer)
                            ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)
                            : nullptr;
    // The texture holds its own copy of the pixels and kept is a separate conversion, so the
    // decoded surface can go. When t is null, kept is null as well and the return below leaks
    // nothing.
    SDL_FreeSurface(s);
    if (!t) {
        Debug::LogError("Sprite " + _path + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Evicts only once the new texture exists, so a failed rasterisation costs no cached size, and
    // before the push, so the count never passes kMaxCachedSizes.
    if (_svg && static_cast<int>(c.entries.size()) >= kMaxCachedSizes) {
        auto oldest = std::min_element(
            c.entries.begin(), c.entries.end(),
            [](const Cache::Entry& a, const Cache::Entry& b) { return a.lastUse < b.lastUse; });
        SoftwareGeometry::KeepPixels(oldest->texture, nullptr);
        SDL_DestroyTexture(oldest->texture);
        SDL_FreeSurface(oldest->pixels);
        c.entries.erase(oldest);
    }
    c.entries.push_back({w, h, t, ++g_useCounter, kept});
    SoftwareGeometry::KeepPixels(t, kept);
    if (pixels) *pixels = kept;
    return t;
}

} // namespace Engine
