/*
 * Turns an object's transform and its sprite into a tinted textured quad, and reports a world
 * rectangle around it. Drawing and bounds both start from drawnSize, which is unsigned, so
 * mirroring is worked out separately while drawing. Without a sprite, nothing is drawn and there
 * are no bounds.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/RenderDraw.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

namespace Engine {

Vector2 SpriteRenderer::drawnSize() const {
    if (!_sprite) return {};
    Vector2 ws = _sprite->worldSize();
    Vector3 s = transform()->lossyScale();
    return {Mathf::Abs(ws.x * s.x), Mathf::Abs(ws.y * s.y)};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!_sprite) return false;
    Vector2 size = drawnSize();
    if (size.x <= 0 || size.y <= 0) return false;
    Vector3 p = transform()->position();
    float a = transform()->eulerAngles().z * Mathf::Deg2Rad;
    // Box around the turned rectangle: a 4 by 2 sprite at 90 degrees has c = 0 and s = 1, giving
    // hw = 1 and hh = 2.
    float c = Mathf::Abs(Mathf::Cos(a)), s = Mathf::Abs(Mathf::Sin(a));
    float hw = 0.5f * (size.x * c + size.y * s), hh = 0.5f * (size.x * s + size.y * c);
    out = Rect(p.x - hw, p.y - hh, hw * 2.0f, hh * 2.0f);
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) const {
    if (!_sprite || _color.a <= 0.0f) return;
    Vector2 size = drawnSize();
    Vector3 p = transform()->position();
    float ppu = ctx.PixelsPerUnit(p.z);
    float w = size.x * ppu, h = size.y * ppu;
    int tw = Mathf::RoundToInt(w), th = Mathf::RoundToInt(h);
    if (tw <= 0 || th <= 0) return;
    Vector3 scale = transform()->lossyScale();
    // A negative scale and a flip on the same axis cancel out.
    bool fx = _flipX != (scale.x < 0), fy = _flipY != (scale.y < 0);
    SDL_FPoint c = ctx.ToPixel(p);
    // The remainder comes after rounding, so 359.6 becomes 360 and then 0, which counts as
    // unturned.
    int degrees = Mathf::RoundToInt(transform()->eulerAngles().z) % 360;
    // Drawn from the texture of its whole-pixel size: unturned and unmirrored as a plain blit (the
    // software blit then does not scale), else as a textured quad, so turning makes no texture.
    const SDL_Surface* pixels = nullptr;
    SDL_Texture* tex = _sprite->TextureFor(ctx.renderer, tw, th, &pixels);
    NoteTexels(pixels);
    RenderDraw::TexturedQuad(ctx.renderer, tex, pixels, c.x, c.y, static_cast<float>(tw),
                             static_cast<float>(th), static_cast<float>(degrees), fx, fy, _color);
}

void SpriteRenderer::Deserialize(const nlohmann::json& f) {
    DeserializeCommon(f);
    RenderJson::Read(f, "color", _color);
    RenderJson::Read(f, "flipX", _flipX);
    RenderJson::Read(f, "flipY", _flipY);
    // A missing key keeps the current sprite, while an explicit null removes it.
    if (auto it = f.find("sprite"); it != f.end()) {
        if (it->is_null()) {
            _sprite.reset();
        } else {
            if (!it->is_string()) RenderJson::Bad("sprite", "expected an asset path");
            _sprite = Sprite::Load(it->get<std::string>());
        }
    }
}

} // namespace Engine
