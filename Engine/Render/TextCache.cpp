/*
 * Turns strings into textures and keeps them in a process-wide map, so repeated draws of the same
 * text reuse one texture. Get looks up the map, and on a miss opens the font, renders the glyphs
 * and stores the result stamped with the current frame. EndFrame advances that frame counter and
 * evicts entries whose stamp is too old. The cache owns the textures it hands out, so callers must
 * not destroy them, and Clear has to run while the renderer still exists.
 */
#include "Engine/Render/TextCache.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/SoftwareGeometry.h"
#include <SDL_ttf.h>
#include <map>
#include <tuple>

namespace Engine {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Frames an unused texture is kept (well past the one-frame promise, so blinking texts do not
// re-render) and the most textures kept at once.
constexpr int kKeepFrames = 120;
constexpr std::size_t kMaxEntries = 1024;
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

using Key = std::tuple<SDL_Renderer*, std::string, int, std::uint32_t, int, bool>;

// Has no destructor: Evict and Clear release the texture and the pixels by hand, so an entry must
// not be erased in any other way.
struct Entry {
    TextTexture text;
    std::int64_t lastFrame;
    // The texture's pixels (ARGB8888) when the frame is drawn in software, registered for drawing
    // straight into it.
    SDL_Surface* pixels = nullptr;
};

struct State {
    bool ttfInited = false;
    bool fontErrorLogged = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<Key, Entry> entries;
    std::int64_t frame = 0;
    // Fonts are opened once and closed at exit. Textures must be gone with their renderer by
    // then (Clear), so only fonts are left to free.
    ~State() {
        for (auto& [k, f] : fonts)
            TTF_CloseFont(f);
        // Fonts have to be closed before the library shuts down, hence the order.
        if (ttfInited) TTF_Quit();
    }
};

State& S() {
    static State s;
    return s;
}

// Eight bits per channel with red on top, so opaque red packs to 0xFF0000FF. Colours that agree at
// this precision share a cache entry.
std::uint32_t Pack(const Color& c) {
    return (std::uint32_t(c.R8()) << 24) | (std::uint32_t(c.G8()) << 16) | (std::uint32_t(c.B8()) << 8) |
           c.A8();
}

TTF_Font* Font(int pixelSize, bool bold) {
    auto& s = S();
    if (!s.ttfInited) {
        if (TTF_Init() != 0) {
            if (!s.fontErrorLogged) Debug::LogError(std::string("Text: TTF_Init failed: ") + TTF_GetError());
            s.fontErrorLogged = true;
            return nullptr;
        }
        s.ttfInited = true;
    }
    // Clamped before the key is built, so requests for 600 and 512 share one open font.
    pixelSize =
        pixelSize < kMinPixelSize ? kMinPixelSize : (pixelSize > kMaxPixelSize ? kMaxPixelSize : pixelSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    const char* file = bold ? kBoldFont : kRegularFont;
    TTF_Font* f = TTF_OpenFont(file, pixelSize);
    if (!f) {
        if (!s.fontErrorLogged)
            Debug::LogError(std::string("Text: cannot open ") + file + ": " + TTF_GetError());
        // One flag covers both kinds of failure, so a missing font is not logged on each draw. The
        // failure itself is not stored, and the next call tries to open the file again.
        s.fontErrorLogged = true;
        return nullptr;
    }
    s.fonts[key] = f;
    return f;
}

} // namespace

TextTexture TextCache::Get(SDL_Renderer* renderer, const std::string& utf8, int pixelSize, const Color& color,
                           int wrapWidth, bool bold) {
    if (!renderer || utf8.empty()) return {};
    auto& s = S();
    // Alpha belongs in the key because it is set on the texture itself, so two opacities of one
    // text cannot share a texture.
    Key key{renderer, utf8, pixelSize, Pack(color), wrapWidth, bold};
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        // Refreshing the stamp is what keeps a text in use from being evicted.
        it->second.lastFrame = s.frame;
        return it->second.text;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    // Opaque glyphs, alpha through the texture, so translucent text blends once.
    SDL_Color fg{color.R8(), color.G8(), color.B8(), 255};
    SDL_Surface* surf =
        wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), fg, static_cast<Uint32>(wrapWidth))
                      : TTF_RenderUTF8_Blended(font, utf8.c_str(), fg);
    if (!surf) {
        Debug::LogError(std::string("Text: cannot render \"") + utf8 + "\": " + TTF_GetError());
        return {};
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    // Stays null when the texture could not be created, so the early return below leaks nothing.
    SDL_Surface* kept = tex && SoftwareGeometry::DrawsIntoFrame(renderer)
                            ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)
                            : nullptr;
    TextTexture out{tex, surf->w, surf->h};
    SDL_FreeSurface(surf);
    if (!tex) return {};
    SoftwareGeometry::KeepPixels(tex, kept);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tex, color.A8());
    // Runs before the insertion, so the new entry cannot be a victim. If the others were all drawn
    // recently, nothing is freed and the map grows past the limit.
    if (s.entries.size() >= kMaxEntries) Evict();
    s.entries[key] = Entry{out, s.frame, kept};
    return out;
}

// Reports 0 by 0 for empty text or when no font opens; either output pointer may be null.
void TextCache::Measure(const std::string& utf8, int pixelSize, int wrapWidth, bool bold, int* w, int* h) {
    int ww = 0, hh = 0;
    if (TTF_Font* font = Font(pixelSize, bold); font && !utf8.empty()) {
        if (wrapWidth > 0) {
            // Wrapped size is only known after laying out; render once without a texture.
            SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(
                font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
            if (surf) {
                ww = surf->w;
                hh = surf->h;
                SDL_FreeSurface(surf);
            }
        } else {
            TTF_SizeUTF8(font, utf8.c_str(), &ww, &hh);
        }
    }
    if (w) *w = ww;
    if (h) *h = hh;
}

void TextCache::EndFrame() {
    ++S().frame;
    Evict();
}

void TextCache::Evict() {
    auto& s = S();
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        // Under pressure, anything not drawn in the last two frames goes.
        bool stale = s.frame - it->second.lastFrame > kKeepFrames ||
                     (s.entries.size() >= kMaxEntries && s.frame - it->second.lastFrame > 2);
        if (stale) {
            // The pixels are unregistered while texture and surface still exist, so no
            // registration is left pointing at freed memory.
            SoftwareGeometry::KeepPixels(it->second.text.texture, nullptr);
            SDL_DestroyTexture(it->second.text.texture);
            SDL_FreeSurface(it->second.pixels);
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Fonts and the frame counter survive, so the cache can be filled again afterwards.
void TextCache::Clear() {
    auto& s = S();
    for (auto& [k, e] : s.entries) {
        SoftwareGeometry::KeepPixels(e.text.texture, nullptr);
        SDL_DestroyTexture(e.text.texture);
        SDL_FreeSurface(e.pixels);
    }
    s.entries.clear();
}

} // namespace Engine
