#pragma once
// An image asset: SVG (rasterised at the size it is drawn, cached per size) or PNG. Sprites are
// shared and cached by asset path. World size = pixel size / pixelsPerUnit (32: a 4-unit cell is a
// 128-pixel square in the source art).
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Vector2.h"
#include <SDL.h>
#include <memory>
#include <string>

namespace Engine {

class Sprite {
public:
    static constexpr float kPixelsPerUnit = 32.0f;
    // Rasterised sizes kept per SVG sprite; the least recently drawn one goes first. Many objects
    // may show one sprite at different sizes in the same frame, so this is generous.
    static constexpr int kMaxCachedSizes = 256;
    // Largest side rasterised; bigger draws scale the capped texture up.
    static constexpr int kMaxRasterSide = 4096;

    // Cached by path; null (with error) when the file is missing or unreadable. Without an error
    // out-parameter the failure is logged.
    static std::shared_ptr<Sprite> Load(const std::string& assetPath, AssetError* error = nullptr);
    // A sprite from file contents already in memory (SVG when the text holds an <svg> element,
    // else PNG); path names it in messages. Not cached.
    static std::shared_ptr<Sprite> FromBytes(const std::string& path, std::string bytes,
                                             AssetError* error = nullptr);
    static void ClearCache();
    // Destroys every texture of every live sprite; called before the renderer goes away.
    static void ReleaseTextures();

    const std::string& path() const { return _path; }
    bool isSvg() const { return _svg; }
    // Intrinsic size: the SVG's width and height, or the PNG's pixels.
    Vector2 pixelSize() const { return _pixelSize; }
    Vector2 worldSize() const { return _pixelSize / kPixelsPerUnit; }
    // A texture for drawing at w×h screen pixels (SVG rasterised at that size; PNG as loaded).
    SDL_Texture* TextureFor(SDL_Renderer* renderer, int w, int h);
    // The same, with the texture's pixels (ARGB8888) when the renderer draws the frame in software
    // (null otherwise), for drawing it turned straight into the frame.
    SDL_Texture* TextureFor(SDL_Renderer* renderer, int w, int h, const SDL_Surface** pixels);
    // Number of textures held now (tests and diagnostics).
    int cachedTextureCount() const;

    Sprite(std::string path, std::string bytes, bool svg, Vector2 pixelSize);
    ~Sprite();

private:
    struct Cache;
    void DropTextures();
    void PrepareSvg();
    std::string _path;
    std::string _bytes;
    // The SVG split around its root element's size attributes, so that any size can be put in
    // with an unpinned aspect ratio: _svgHead + size attributes + _svgTail.
    std::string _svgHead, _svgTail;
    bool _svg;
    Vector2 _pixelSize;
    std::unique_ptr<Cache> _cache;
};

} // namespace Engine
