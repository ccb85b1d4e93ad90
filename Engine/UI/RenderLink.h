#pragma once
// Until the sprite and text renderers are part of the build, the UI draws plain quads: these
// wrappers call them only when their full headers are present (the headers and their sources
// arrive together). Once they are in, this file goes.
#include <memory>
#include <string>
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextCache.h"

namespace Engine::RenderLink {

template <class S = Sprite>
constexpr bool kReady = requires { S::kMaxCachedSizes; };

template <class S = Sprite>
std::shared_ptr<S> LoadSprite(const std::string& path, AssetError* error) {
    if constexpr (kReady<S>) {
        return S::Load(path, error);
    } else {
        if (error) *error = AssetError{path, path + ": sprites are not available in this build"};
        return nullptr;
    }
}

template <class S = Sprite>
SDL_Texture* SpriteTexture(S& sprite, SDL_Renderer* r, int w, int h) {
    if constexpr (kReady<S>) return sprite.TextureFor(r, w, h);
    else return nullptr;
}

template <class S = Sprite>
TextTexture GetText(SDL_Renderer* r, const std::string& text, int px, int wrap, bool bold) {
    if constexpr (kReady<S>) {
        using T = std::conditional_t<sizeof(S) != 0, TextCache, void>;
        return T::Get(r, text, px, Color::white(), wrap, bold);
    } else {
        return {};
    }
}

template <class S = Sprite>
void MeasureText(const std::string& text, int px, int wrap, bool bold, int* w, int* h) {
    if constexpr (kReady<S>) {
        using T = std::conditional_t<sizeof(S) != 0, TextCache, void>;
        T::Measure(text, px, wrap, bold, w, h);
    } else {
        *w = 0;
        *h = 0;
    }
}

} // namespace Engine::RenderLink
