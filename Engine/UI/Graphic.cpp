/*
 * Turns a graphic's local-space triangles into pixels on the SDL renderer and answers whether a
 * pointer hits it. A subclass's Draw takes its colour from DrawColor and hands vertices to Submit,
 * or a rectangle to SubmitQuad, which ends in Submit too. Submit maps them through the node's
 * Transform, flips y, and reports to RenderPass whether they cover what lies beneath before the
 * geometry goes out.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Render/RenderDraw.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

// Tests the node's whole rectangle, whatever Draw paints in it, so a half-filled Image is also hit
// over its empty half. Without a RectTransform nothing is hit.
bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Color Graphic::DrawColor(const UIDrawContext& ctx) const {
    Color c = _color * _stateTint;
    c.a *= ctx.alpha;
    return c;
}

void Graphic::Submit(const UIDrawContext& ctx, SDL_Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices, const Color& color) const {
    // Reading out[0] further down relies on the vertex check here.
    if (vertices.empty() || indices.empty() || color.a <= 0.0f) return;
    Transform* t = transform();
    SDL_Color sc{color.R8(), color.G8(), color.B8(), color.A8()};
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    // World y grows upwards, so with a screenHeight of 1080 a point at y 1000 lands at 80.
    for (const Vertex& v : vertices) {
        Vector3 w = t->TransformPoint(Vector3(v.local.x, v.local.y, 0));
        out.push_back(SDL_Vertex{SDL_FPoint{w.x, ctx.screenHeight - w.y}, sc, SDL_FPoint{v.uv.x, v.uv.y}});
    }
    // The triangles' screen box.
    float x0 = out[0].position.x, x1 = x0, y0 = out[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : out) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Only what the frame's opaque cover leaves visible is drawn; the bounds hold every pixel
    // whose centre the triangles cover, with a pixel to spare.
    const SDL_Rect bounds{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                          static_cast<int>(std::ceil(x1) - std::floor(x0)) + 2,
                          static_cast<int>(std::ceil(y1) - std::floor(y0)) + 2};
    // The world beneath is drawn first, unless this paints over all of it.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const bool quad =
        out.size() == 4 && indices.size() == 6 && std::equal(indices.begin(), indices.end(), kQuad);
    // Covering the world beneath takes an untextured colour at full 8-bit alpha on an upright
    // rectangle. The paired corner tests reject a tilted one, which would leave parts of its box
    // unpainted.
    if (!texture && sc.a == 255 && quad && out[0].position.x == out[1].position.x &&
        out[2].position.x == out[3].position.x && out[0].position.y == out[3].position.y &&
        out[1].position.y == out[2].position.y)
        RenderPass::PaintsOpaque({x0, y0, x1 - x0, y1 - y0});
    else
        RenderPass::DrawDeferred();
    RenderPass::DrawVisible(ctx.renderer, bounds, [&] {
        RenderDraw::Geometry(ctx.renderer, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                             static_cast<int>(indices.size()));
    });
}

void Graphic::SubmitQuad(const UIDrawContext& ctx, SDL_Texture* texture, float x0, float y0, float x1,
                         float y1, float u0, float v0, float u1, float v1, const Color& color) const {
    // Local y grows upwards and texture v downwards: the top edge (y1) takes v0.
    std::vector<Vertex> v{
        {{x0, y0}, {u0, v1}}, {{x0, y1}, {u0, v0}}, {{x1, y1}, {u1, v0}}, {{x1, y0}, {u1, v1}}};
    // This index order has to match kQuad in Submit, or a plain rectangle is no longer recognised
    // as covering what lies beneath.
    Submit(ctx, texture, v, {0, 1, 2, 0, 2, 3}, color);
}

void Graphic::Deserialize(const nlohmann::json& f) {
    const char* c = "Graphic";
    UIFields::Read(f, c, "color", _color);
    UIFields::Read(f, c, "raycastTarget", _raycastTarget);
}

} // namespace Engine
