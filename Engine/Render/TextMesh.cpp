/*
 * Draws one line of text in the world with textures from TextCache. The text box is measured
 * lazily at a fixed reference size and scaled for worldSize and WorldBounds, whereas Draw asks for
 * glyphs at the size they take on screen. A negative measured width means the box must be measured
 * again.
 */
#include "Engine/Render/TextMesh.h"

#include "Engine/Render/RenderDraw.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// Measuring at one size and scaling is close enough for culling and layout of one line.
constexpr int kMeasureSize = 64;
} // namespace

void TextMesh::SetText(std::string t) {
    if (t == _text) return;
    _text = std::move(t);
    _measuredW = -1;
}

bool TextMesh::ParseAnchor(const std::string& name, TextAnchor& out) {
    // The position of a name in the table is its enum value, so both must keep the same order.
    for (int i = 0; i < 9; ++i)
        if (name == TextAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

Vector2 TextMesh::worldSize() const {
    if (_text.empty()) return {};
    if (_measuredW < 0) TextCache::Measure(_text, kMeasureSize, 0, _bold, &_measuredW, &_measuredH);
    Vector3 s = transform()->lossyScale();
    // A box 200 pixels wide at the reference size, with size 1.5, gives 200 * 1.5 / 64 = 4.6875
    // units before the transform's scale.
    float k = _size / kMeasureSize;
    return {_measuredW * k * Mathf::Abs(s.x), _measuredH * k * Mathf::Abs(s.y)};
}

Vector2 TextMesh::Pivot() const {
    int i = static_cast<int>(_anchor);
    // x from the left, y from the top (screen order).
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

bool TextMesh::WorldBounds(Rect& out) const {
    Vector2 size = worldSize();
    if (size.x <= 0 || size.y <= 0) return false;
    Vector3 p = transform()->position();
    // Turned text can reach as far as its diagonal from the position.
    float r = Mathf::Sqrt(size.x * size.x + size.y * size.y);
    out = Rect(p.x - r, p.y - r, r * 2.0f, r * 2.0f);
    return true;
}

void TextMesh::Draw(const RenderContext& ctx) const {
    if (_text.empty() || _color.a <= 0.0f || _size <= 0.0f) return;
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float ppu = ctx.PixelsPerUnit(p.z);
    float wantPx = _size * Mathf::Abs(s.y) * ppu;
    int px = Mathf::RoundToInt(wantPx);
    if (px < 1) return;
    TextTexture t =
        TextCache::Get(ctx.renderer, _text, px, Color(_color.r, _color.g, _color.b, 1.0f), 0, _bold);
    if (!t.texture) return;
    // Makes up for rounding the font size: 48.3 wanted pixels use a 48 pixel font stretched by
    // about 1.006, so zooming stays smooth.
    float k = wantPx / static_cast<float>(px);
    // The font size follows the vertical scale, so a scale of (2, 1) has to stretch the width by
    // 2.
    float xs = Mathf::Abs(s.y) > 0 ? Mathf::Abs(s.x) / Mathf::Abs(s.y) : 1.0f;
    float w = t.width * k * xs, h = t.height * k;
    SDL_FPoint c = ctx.ToPixel(p);
    Vector2 pivot = Pivot();
    RenderDraw::TexturedQuadPivot(ctx.renderer, t.texture, c.x, c.y, w, h, pivot.x, pivot.y,
                                  transform()->eulerAngles().z, s.x < 0, s.y < 0, Color(1, 1, 1, _color.a));
}

void TextMesh::Deserialize(const nlohmann::json& f) {
    DeserializeCommon(f);
    // Starts from the current text, and goes through SetText so that a change discards the old
    // measurement.
    std::string text = _text;
    RenderJson::Read(f, "text", text);
    SetText(text);
    RenderJson::Read(f, "size", _size);
    RenderJson::Read(f, "color", _color);
    RenderJson::Read(f, "bold", _bold);
    std::string anchor;
    RenderJson::Read(f, "anchor", anchor);
    if (!anchor.empty() && !ParseAnchor(anchor, _anchor))
        RenderJson::Bad("anchor", "unknown anchor \"" + anchor + "\"");
}

} // namespace Engine
