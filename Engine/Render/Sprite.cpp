#include "Engine/Render/Sprite.h"

#include "Engine/Core/Debug.h"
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

struct Sprite::Cache {
    struct Entry {
        int w, h;
        SDL_Texture* texture;
        std::uint64_t lastUse;
    };
    struct Turned {
        int w, h, degrees, flips;
        int outW, outH;
        SDL_Texture* texture;
        std::uint64_t lastUse;
    };
    SDL_Renderer* renderer = nullptr;
    std::vector<Entry> entries; // SVG: one per rasterised size; PNG: one
    std::vector<Turned> turned;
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

std::uint64_t g_useCounter = 0;

bool LooksLikeSvg(const std::string& bytes) {
    return bytes.find("<svg") != std::string::npos;
}

// A length attribute of the root element in pixels ("128", "128px", "12.5"); 0 when absent or in
// a unit we do not scale (percent, em).
float SvgLength(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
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
        if (q != std::string::npos) {
            // Four numbers separated by spaces or commas.
            std::string s = tag.substr(q + 1, tag.find_first_of("\"'", q + 1) - q - 1);
            std::replace(s.begin(), s.end(), ',', ' ');
            std::istringstream nums(s);
            float x, y, vw, vh;
            if (nums >> x >> y >> vw >> vh && vw > 0 && vh > 0) {
                if (w > 0) return {w, w * vh / vw};
                if (h > 0) return {h * vw / vh, h};
                return {vw, vh};
            }
        }
    }
    return {};
}

SDL_Surface* SurfaceFromBytes(const std::string& bytes, bool svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
}

bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s)) return false;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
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

Sprite::Sprite(std::string path, std::string bytes, bool svg, Vector2 pixelSize)
    : _path(std::move(path)), _bytes(std::move(bytes)), _svg(svg), _pixelSize(pixelSize),
      _cache(std::make_unique<Cache>()) {
    LiveSprites().insert(this);
    if (_svg) PrepareSvg();
}

void Sprite::PrepareSvg() {
    std::size_t start = _bytes.find("<svg");
    std::size_t end = start == std::string::npos ? std::string::npos : _bytes.find('>', start);
    if (end == std::string::npos) return;
    std::size_t attrsAt = start + 4;
    std::string attrs = _bytes.substr(attrsAt, end - attrsAt);
    // Drop the attributes the raster size replaces.
    for (const char* name : {"width", "height", "preserveAspectRatio"}) {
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
            attrs.erase(at, close + 1 - at);
        }
    }
    // Without a viewBox the drawing's own units are the intrinsic pixels.
    if (attrs.find("viewBox") == std::string::npos) {
        std::ostringstream vb;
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

void Sprite::DropTextures() {
    for (auto& e : _cache->entries)
        SDL_DestroyTexture(e.texture);
    for (auto& e : _cache->turned)
        SDL_DestroyTexture(e.texture);
    _cache->entries.clear();
    _cache->turned.clear();
    _cache->renderer = nullptr;
}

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

void Sprite::ClearCache() {
    PathCache().clear();
}

void Sprite::ReleaseTextures() {
    for (Sprite* s : LiveSprites())
        s->DropTextures();
}

int Sprite::cachedTextureCount() const {
    return static_cast<int>(_cache->entries.size() + _cache->turned.size());
}

SDL_Texture* Sprite::TurnedTextureFor(SDL_Renderer* renderer, int w, int h, int degrees, bool flipX,
                                      bool flipY, int* outW, int* outH) {
    degrees = ((degrees % 360) + 360) % 360;
    int flips = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    if (renderer && _cache->renderer == renderer)
        for (auto& e : _cache->turned)
            if (e.w == w && e.h == h && e.degrees == degrees && e.flips == flips) {
                e.lastUse = ++g_useCounter;
                *outW = e.outW;
                *outH = e.outH;
                return e.texture;
            }
    SDL_Texture* base = TextureFor(renderer, w, h);
    if (!base) return nullptr;
    int bw = 0, bh = 0;
    SDL_QueryTexture(base, nullptr, nullptr, &bw, &bh);
    // Drawn at w×h even when the raster was capped.
    float rad = static_cast<float>(degrees) * Mathf::Deg2Rad;
    float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    int tw = static_cast<int>(std::ceil(w * c + h * s - 1e-3f)),
        th = static_cast<int>(std::ceil(w * s + h * c - 1e-3f));
    tw = std::max(tw, 1);
    th = std::max(th, 1);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(base, &mode);
    Uint8 r8, g8, b8, a8;
    SDL_GetTextureColorMod(base, &r8, &g8, &b8);
    SDL_GetTextureAlphaMod(base, &a8);
    // Copy the pixels as they are, alpha included: blending happens when the turned one is drawn.
    SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(base, 255, 255, 255);
    SDL_SetTextureAlphaMod(base, 255);
    SDL_FRect dst{(tw - w) * 0.5f, (th - h) * 0.5f, static_cast<float>(w), static_cast<float>(h)};
    auto flip =
        static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    // SDL turns clockwise on screen.
    SDL_RenderCopyExF(renderer, base, nullptr, &dst, -static_cast<double>(degrees), nullptr, flip);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(base, mode);
    SDL_SetTextureColorMod(base, r8, g8, b8);
    SDL_SetTextureAlphaMod(base, a8);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto& turned = _cache->turned;
    if (static_cast<int>(turned.size()) >= kMaxCachedSizes) {
        auto oldest = std::min_element(
            turned.begin(), turned.end(),
            [](const Cache::Turned& a, const Cache::Turned& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        turned.erase(oldest);
    }
    turned.push_back({w, h, degrees, flips, tw, th, t, ++g_useCounter});
    *outW = tw;
    *outH = th;
    return t;
}

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer, int w, int h) {
    if (!renderer) return nullptr;
    auto& c = *_cache;
    if (c.renderer != renderer) {
        DropTextures();
        c.renderer = renderer;
    }
    if (!_svg) {
        if (!c.entries.empty()) return c.entries.front().texture;
        w = h = 0;
    } else {
        if (w <= 0 || h <= 0) return nullptr;
        w = std::min(w, kMaxRasterSide);
        h = std::min(h, kMaxRasterSide);
        for (auto& e : c.entries)
            if (e.w == w && e.h == h) {
                e.lastUse = ++g_useCounter;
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
    SDL_FreeSurface(s);
    if (!t) {
        Debug::LogError("Sprite " + _path + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (_svg && static_cast<int>(c.entries.size()) >= kMaxCachedSizes) {
        auto oldest = std::min_element(
            c.entries.begin(), c.entries.end(),
            [](const Cache::Entry& a, const Cache::Entry& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        c.entries.erase(oldest);
    }
    c.entries.push_back({w, h, t, ++g_useCounter});
    return t;
}

} // namespace Engine
