/*
 * Keeps a list of points and turns it into a ribbon of triangles at draw time. Draw takes the
 * points through WorldPositions into pixels, drops repeats, measures the length covered at each
 * point, and places two vertices either side of it. Width and colour are interpolated by that
 * pixel length, not by point index. WorldBounds uses the same world points, and both need at least
 * two of them.
 */
#include "Engine/Render/LineRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Render/SoftwareGeometry.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

namespace Engine {

void LineRenderer::SetPositionCount(int n) {
    // Negative counts become 0; cast directly to an unsigned size they would ask for an enormous
    // list.
    _positions.resize(static_cast<std::size_t>(Mathf::Max(0, n)));
}

// A bad index is logged and yields a default vector, so callers should check against positionCount
// first.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.GetPosition: index " + std::to_string(index) + " out of range");
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    _positions[static_cast<std::size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    std::vector<Vector3> out;
    out.reserve(_positions.size());
    for (auto& p : _positions)
        out.push_back(transform()->TransformPoint(p));
    return out;
}

bool LineRenderer::WorldBounds(Rect& out) const {
    if (_positions.size() < 2) return false;
    auto pts = WorldPositions();
    float lo[2] = {pts[0].x, pts[0].y}, hi[2] = {pts[0].x, pts[0].y};
    for (auto& p : pts) {
        lo[0] = Mathf::Min(lo[0], p.x);
        lo[1] = Mathf::Min(lo[1], p.y);
        hi[0] = Mathf::Max(hi[0], p.x);
        hi[1] = Mathf::Max(hi[1], p.y);
    }
    // The full width, not half, because a mitred corner reaches up to twice the half width: a
    // width of 0.5 can put a vertex 0.5 from its point.
    float pad = Mathf::Max(_startWidth, _endWidth);
    out = Rect(lo[0] - pad, lo[1] - pad, hi[0] - lo[0] + 2 * pad, hi[1] - lo[1] + 2 * pad);
    return true;
}

void LineRenderer::Draw(const RenderContext& ctx) const {
    if (_positions.size() < 2) return;
    auto world = WorldPositions();
    // Pixel points, dropping repeats that would give no direction.
    std::vector<SDL_FPoint> px;
    std::vector<float> along; // length so far, in pixels
    px.reserve(world.size());
    for (auto& w : world) {
        SDL_FPoint p = ctx.ToPixel(w);
        if (!px.empty()) {
            float dx = p.x - px.back().x, dy = p.y - px.back().y;
            float d = Mathf::Sqrt(dx * dx + dy * dy);
            // Measured from the last point kept, so a run of tiny steps still adds a point once it
            // has moved far enough. Skipping both pushes keeps along and px the same length.
            if (d < 1e-3f) continue;
            along.push_back(along.back() + d);
        } else {
            along.push_back(0);
        }
        px.push_back(p);
    }
    // Distinct world points can still collapse onto one pixel position, leaving no segment to
    // draw.
    if (px.size() < 2) return;
    float total = along.back();
    // The depth of the first point sets the pixel width for the whole line.
    float ppu = ctx.PixelsPerUnit(world[0].z);
    std::size_t n = px.size();
    std::vector<SDL_Vertex> verts;
    verts.reserve(n * 2);
    // Unit direction between two kept points. Neighbours are at least 0.001 pixels apart, so the
    // division is never by zero.
    auto dir = [&](std::size_t a, std::size_t b) {
        float dx = px[b].x - px[a].x, dy = px[b].y - px[a].y;
        float d = Mathf::Sqrt(dx * dx + dy * dy);
        return SDL_FPoint{dx / d, dy / d};
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Points at 0, 30 and 100 pixels along get t = 0, 0.3 and 1.
        float t = total > 0 ? along[i] / total : 0;
        float half = Mathf::LerpUnclamped(_startWidth, _endWidth, t) * ppu * 0.5f;
        SDL_FPoint normal;
        float scale = 1.0f;
        if (i == 0 || i == n - 1) {
            SDL_FPoint d = i == 0 ? dir(0, 1) : dir(n - 2, n - 1);
            normal = {-d.y, d.x};
        } else {
            SDL_FPoint d0 = dir(i - 1, i), d1 = dir(i, i + 1);
            SDL_FPoint n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
            SDL_FPoint m{n0.x + n1.x, n0.y + n1.y};
            float ml = Mathf::Sqrt(m.x * m.x + m.y * m.y);
            if (ml < 1e-4f) {
                normal = n0; // a full turn back: square it off
            } else {
                normal = {m.x / ml, m.y / ml};
                float cosHalf = normal.x * n0.x + normal.y * n0.y;
                // Stretching the offset by 1 / cosHalf keeps the ribbon's edges parallel through
                // the corner. A right-angle turn has cosHalf of about 0.707 and a scale of about
                // 1.41; the cap of 2 takes over for turns sharper than 120 degrees.
                scale = Mathf::Min(2.0f, 1.0f / Mathf::Max(cosHalf, 1e-3f));
            }
        }
        SDL_Color col = ToSdl(Color::Lerp(_startColor, _endColor, t));
        float ox = normal.x * half * scale, oy = normal.y * half * scale;
        verts.push_back(SDL_Vertex{{px[i].x + ox, px[i].y + oy}, col, {0, 0}});
        verts.push_back(SDL_Vertex{{px[i].x - ox, px[i].y - oy}, col, {0, 0}});
    }
    std::vector<int> idx;
    idx.reserve((n - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        int a = i * 2;
        // Point i owns vertices 2i and 2i + 1. The second segment, with a = 2, gives (2,3,4) and
        // (3,5,4).
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    SoftwareGeometry::Draw(ctx.renderer, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

void LineRenderer::Deserialize(const nlohmann::json& f) {
    DeserializeCommon(f);
    RenderJson::Read(f, "useWorldSpace", _useWorldSpace);
    // A negative start value marks the width as not given, so the current widths stay.
    float w = -1;
    RenderJson::Read(f, "width", w);
    if (w >= 0) SetWidth(w);
    // Read after the shared width, so a separate start or end value overrides it; the colours
    // below follow the same order.
    RenderJson::Read(f, "startWidth", _startWidth);
    RenderJson::Read(f, "endWidth", _endWidth);
    Color c;
    if (f.contains("color")) {
        RenderJson::Read(f, "color", c);
        SetColor(c);
    }
    RenderJson::Read(f, "startColor", _startColor);
    RenderJson::Read(f, "endColor", _endColor);
    if (auto it = f.find("positions"); it != f.end()) {
        if (!it->is_array()) RenderJson::Bad("positions", "expected a list of points");
        // Reached only when the key is present: a given list replaces the old points, even if it
        // is empty.
        _positions.clear();
        for (auto& p : *it)
            _positions.push_back(RenderJson::ToVector3(p, "positions"));
    }
}

} // namespace Engine
