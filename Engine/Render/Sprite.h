#pragma once
// An image asset: SVG (rasterised at the size it is drawn, cached per size) or PNG. Sprites are
// shared and cached by asset path. World size = pixel size / pixelsPerUnit (32: a 4-unit cell is a
// 128-pixel square in the source art).
#include <SDL.h>
#include <memory>
#include <string>
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Vector2.h"

namespace Engine {

class Sprite {
public:
    static constexpr float kPixelsPerUnit = 32.0f;

    // Cached by path; null (with error) when the file is missing or unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& assetPath, AssetError* error = nullptr);
    static void ClearCache();

    const std::string& path() const { return _path; }
    // Intrinsic size: the SVG's width and height, or the PNG's pixels.
    Vector2 pixelSize() const { return _pixelSize; }
    Vector2 worldSize() const { return _pixelSize / kPixelsPerUnit; }
    // A texture for drawing at w×h screen pixels (SVG rasterised at that size; PNG as loaded).
    SDL_Texture* TextureFor(SDL_Renderer* renderer, int w, int h);

    Sprite(std::string path, std::string bytes, bool svg, Vector2 pixelSize);
    ~Sprite();

private:
    struct Cache;
    std::string _path;
    std::string _bytes;
    bool _svg;
    Vector2 _pixelSize;
    std::unique_ptr<Cache> _cache;
};

} // namespace Engine
