/*
 * Measures and draws a string in canvas pixels and converts the result back to UI units. Both
 * paths scale the font size and the wrap width in the same way, so the measured and drawn sizes
 * agree when the canvas scale does. Draw then aligns the texture within the rectangle and submits
 * it as one tinted quad.
 */
#include "Engine/UI/Text.h"

#include "Engine/Render/TextCache.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"

namespace Engine {

namespace {
// Text is rendered at the pixel size the canvas shows it and mapped back into UI units.
float CanvasScale(const Component* c) {
    auto* canvas = c->GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}
} // namespace

Vector2 Text::preferredSize() const {
    if (_text.empty()) return Vector2::zero();
    float s = CanvasScale(this);
    RectTransform* rt = rectTransform();
    int px = Mathf::Max(1, Mathf::RoundToInt(_fontSize * s));
    // Zero stands for no wrapping, so a wrapped width is kept at 1 or more even in a collapsed
    // rectangle.
    int wrapPx = _wrap && rt ? Mathf::Max(1, Mathf::RoundToInt(rt->rect().width * s)) : 0;
    int w = 0, h = 0;
    TextCache::Measure(_text, px, wrapPx, _bold, &w, &h);
    return Vector2(w / s, h / s);
}

void Text::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return;
    Color color = DrawColor(ctx);
    if (color.a <= 0.0f) return;
    Rect r = rt->rect();
    float s = ctx.scaleFactor;
    int px = Mathf::Max(1, Mathf::RoundToInt(_fontSize * s));
    int wrapPx = _wrap ? Mathf::Max(1, Mathf::RoundToInt(r.width * s)) : 0;
    // White glyphs tinted by the vertex colour.
    TextTexture tex = TextCache::Get(ctx.renderer, _text, px, Color::white(), wrapPx, _bold);
    if (!tex.texture) return;
    // At scale 2 a font size of 28 renders at 56 pixels, and a texture 80 pixels high takes 40
    // units.
    float w = tex.width / s, h = tex.height / s;
    int a = static_cast<int>(_alignment);
    // Splits the anchor index into three columns and three rows from the top: 5 gives column 2 and
    // row 1, the right edge at middle height.
    int col = a % 3, row = a / 3;
    float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.yMin();
    SubmitQuad(ctx, tex.texture, x, y, x + w, y + h, 0, 0, 1, 1, color);
}

void Text::Deserialize(const nlohmann::json& f) {
    Graphic::Deserialize(f);
    const char* c = "Text";
    UIFields::Read(f, c, "text", _text);
    int size = _fontSize;
    // Goes through the setter, which raises zero or negative sizes to 1.
    if (UIFields::Read(f, c, "fontSize", size)) SetFontSize(size);
    int v;
    if (UIFields::ReadEnum(f, c, "alignment", TextAnchorNames, v)) _alignment = static_cast<TextAnchor>(v);
    UIFields::Read(f, c, "wrap", _wrap);
    UIFields::Read(f, c, "bold", _bold);
}

} // namespace Engine
