#pragma once
// Text drawn with SDL2_ttf (DejaVu Sans from fonts-dejavu-core), rendered once per string, size,
// colour and wrap width and kept while it is drawn. Used by world text and the UI canvas.
#include "Engine/Core/Color.h"
#include <SDL.h>
#include <string>

namespace Engine {

struct TextTexture {
    SDL_Texture* texture = nullptr; // null for empty text
    int width = 0, height = 0;
};

class TextCache {
public:
    // wrapWidth 0: one line. The texture stays valid until the end of the next frame at least.
    static TextTexture Get(SDL_Renderer* renderer, const std::string& utf8, int pixelSize, const Color& color,
                           int wrapWidth = 0, bool bold = false);
    // Size in pixels that Get would give, without rendering.
    static void Measure(const std::string& utf8, int pixelSize, int wrapWidth, bool bold, int* w, int* h);
    // Drops textures not used for a while; called once a frame by the renderer.
    static void EndFrame();
    static void Clear();

private:
    static void Evict();
};

} // namespace Engine
