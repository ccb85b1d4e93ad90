/*
 * Draws a sprite or a plain colour over the node's rectangle, whole or partly filled. Draw asks
 * drawRect for the area and the sprite for a texture of matching pixel size, then sends a simple
 * image through SubmitQuad. For a filled one, FillPolygon gives the visible outline in the unit
 * square, and Draw scales it to the area and cuts it into triangles for Submit.
 */
#include "Engine/UI/Image.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"
#include <SDL.h>
#include <algorithm>
#include <stdexcept>

namespace Engine {

// Keeping the aspect shrinks the longer side and shifts the rectangle so the pivot stays at the
// local origin. A 100x50 sprite in a 300x100 node with pivot 0.5 gets width 200, and x moves from
// -150 to -100. Empty sizes return the node's rectangle unchanged, which also avoids dividing by
// zero.
Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    Rect r = rt->rect();
    if (!_preserveAspect || !_sprite) return r;
    Vector2 px = _sprite->pixelSize();
    if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = px.x / px.y, rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    if (rectRatio > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

namespace {
// Where a ray from the centre of the unit square at angle a (degrees) leaves it.
Vector2 Edge(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    // Scales the direction until its larger component reaches 0.5, the distance from centre to
    // side: 0 degrees gives (1, 0.5) and 45 degrees the corner (1, 1).
    float t = 0.5f / Mathf::Max(std::fabs(c), std::fabs(s));
    return Vector2(0.5f + c * t, 0.5f + s * t);
}
} // namespace

std::vector<Vector2> Image::FillPolygon(FillMethod method, float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return {};
    if (method == FillMethod::Horizontal) {
        // The strip grows from its origin side: 0.3 from the right spans x 0.7 to 1. An origin
        // other than Right counts as left.
        float x0 = origin == Right ? 1.0f - amount : 0.0f, x1 = origin == Right ? 1.0f : amount;
        return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
    }
    // The first corner is repeated at the end to close the fan.
    if (amount >= 1.0f) return {{0.5f, 0.5f}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    float start = kStart[Mathf::Clamp(origin, 0, 3)];
    float sweep = amount * 360.0f, dir = clockwise ? -1.0f : 1.0f;
    // The corners inside the sweep, in sweep order.
    std::vector<float> steps;
    // Each corner's distance from the start is measured in the sweep direction. From the bottom,
    // clockwise, with amount 0.25, the sweep is 90 and only the corner at 225 degrees falls
    // inside, at distance 45, giving centre, (0.5, 0), (0, 0), (0, 0.5). The comparisons are
    // strict because a corner lying exactly on the start or end is already added as that Edge
    // point.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float d = Mathf::Repeat((corner - start) * dir, 360.0f);
        if (d > 0.0f && d < sweep) steps.push_back(d);
    }
    // The loop meets the corners in fixed angle order, which is not sweep order; unsorted, the fan
    // would fold over itself.
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> out{{0.5f, 0.5f}, Edge(start)};
    for (float d : steps)
        out.push_back(Edge(start + d * dir));
    out.push_back(Edge(start + sweep * dir));
    return out;
}

void Image::Draw(const UIDrawContext& ctx) {
    Rect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    Color color = DrawColor(ctx);
    if (color.a <= 0.0f) return;
    SDL_Texture* tex = nullptr;
    const SDL_Surface* pixels = nullptr;
    if (_sprite) {
        // Rasterised at the size the canvas shows it, so scale animations do not re-rasterise.
        int w = Mathf::Max(1, Mathf::RoundToInt(r.width * ctx.scaleFactor));
        int h = Mathf::Max(1, Mathf::RoundToInt(r.height * ctx.scaleFactor));
        tex = _sprite->TextureFor(ctx.renderer, w, h, &pixels);
        // A sprite without a texture draws nothing, since a null texture would paint a plain
        // coloured rectangle.
        if (!tex) return;
    }
    if (_type == Type::Simple) {
        SubmitQuad(ctx, tex, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, color, pixels);
        return;
    }
    std::vector<Vector2> poly = FillPolygon(_fillMethod, _fillAmount, _fillOrigin, _fillClockwise);
    if (poly.empty()) return;
    // Position and texture coordinate come from the same unit point, so a fill cuts the picture
    // off instead of squeezing it; v is flipped because it grows downwards.
    std::vector<Vertex> verts;
    for (Vector2 p : poly)
        verts.push_back({{r.x + p.x * r.width, r.y + p.y * r.height}, {p.x, 1.0f - p.y}});
    std::vector<int> idx;
    if (_fillMethod == FillMethod::Horizontal) {
        idx = {0, 1, 2, 0, 2, 3};
    } else {
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
    }
    Submit(ctx, tex, verts, idx, color, pixels);
}

void Image::Deserialize(const nlohmann::json& f) {
    Graphic::Deserialize(f);
    const char* c = "Image";
    std::string path;
    if (UIFields::Read(f, c, "sprite", path)) {
        if (path.empty()) {
            _sprite.reset();
        } else {
            AssetError err;
            _sprite = Sprite::Load(path, &err);
            if (!_sprite)
                throw std::invalid_argument("Image.sprite: " +
                                            (err.message.empty() ? "cannot load " + path : err.message));
        }
    }
    // The names must stay in the order of the enumerators, because the index found is cast
    // straight to the enum.
    static const char* const kTypes[] = {"Simple", "Filled"};
    static const char* const kMethods[] = {"Horizontal", "Radial360"};
    int v;
    if (UIFields::ReadEnum(f, c, "imageType", kTypes, v)) _type = static_cast<Type>(v);
    if (UIFields::ReadEnum(f, c, "fillMethod", kMethods, v)) _fillMethod = static_cast<FillMethod>(v);
    float a = _fillAmount;
    if (UIFields::Read(f, c, "fillAmount", a)) SetFillAmount(a);
    UIFields::Read(f, c, "fillOrigin", _fillOrigin);
    UIFields::Read(f, c, "fillClockwise", _fillClockwise);
    UIFields::Read(f, c, "preserveAspect", _preserveAspect);
}

} // namespace Engine
