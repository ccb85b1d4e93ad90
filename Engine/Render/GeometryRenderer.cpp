/*
 * Builds triangle meshes for fans, sectors and partial rings, then checks, measures and draws
 * them. The builders return plain meshes in the coordinates they are given; SetMesh is the gate
 * through which a mesh enters the renderer, so WorldBounds and Draw can rely on its indices being
 * in range. Both of those pass vertices through ToWorld, which applies the object's transform
 * unless world space is on. Draw then converts to pixels and picks the textured or the flat path.
 * Deserialize feeds shapes described in JSON through the same builders and the same gate.
 */
#include "Engine/Render/GeometryRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Render/SoftwareGeometry.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
Vector2 OnCircle(Vector2 c, float r, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {c.x + r * Mathf::Cos(a), c.y + r * Mathf::Sin(a)};
}
int Segments(int segments, float sweep) {
    // At least one segment; a default of about one per 7.5 degrees.
    if (segments > 0) return segments;
    // The ceiling keeps each step at 7.5 degrees or less: a sweep of 60 gives 8 segments, 10 gives
    // 2 and a full 360 gives 48. Abs lets clockwise (negative) sweeps count the same.
    return Mathf::Max(1, Mathf::CeilToInt(Mathf::Abs(sweep) / 7.5f));
}
} // namespace

// The rim is left open: no triangle joins its last point to its first, so a closed shape must
// repeat the first point at the end. Fewer than two rim points give an empty mesh.
GeometryMesh GeometryMesh::Fan(Vector2 center, const std::vector<Vector2>& rim, const Color& centerColor,
                               const Color& rimColor) {
    GeometryMesh m;
    if (rim.size() < 2) return m;
    m.vertices.reserve(rim.size() + 1);
    m.vertices.push_back({center, centerColor});
    for (auto& p : rim)
        m.vertices.push_back({p, rimColor});
    m.indices.reserve((rim.size() - 1) * 3);
    // Vertex 0 is the centre and the rim starts at 1. Four rim points give the triangles (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i < static_cast<int>(rim.size()); ++i)
        m.indices.insert(m.indices.end(), {0, i, i + 1});
    return m;
}

GeometryMesh GeometryMesh::Sector(Vector2 center, float radius, float startAngle, float sweep, int segments,
                                  const Color& centerColor, const Color& rimColor) {
    if (sweep == 0.0f || radius <= 0.0f) return {};
    // More than one full turn would lay triangles over each other, which would show with
    // see-through colours.
    sweep = Mathf::Clamp(sweep, -360.0f, 360.0f);
    int n = Segments(segments, sweep);
    std::vector<Vector2> rim;
    rim.reserve(static_cast<std::size_t>(n) + 1);
    // Runs to n inclusive because n segments need n + 1 rim points. On a full circle the last
    // point falls on the first, which closes the fan.
    for (int i = 0; i <= n; ++i)
        rim.push_back(OnCircle(center, radius, startAngle + sweep * i / n));
    return Fan(center, rim, centerColor, rimColor);
}

GeometryMesh GeometryMesh::Ring(Vector2 center, float innerRadius, float outerRadius, float startAngle,
                                float sweep, int segments, const Color& color) {
    GeometryMesh m;
    // Compared before the inner radius is raised to 0, so the check on the outer radius is what
    // rejects a pair such as -2 and -1.
    if (sweep == 0.0f || outerRadius <= innerRadius || outerRadius <= 0.0f) return m;
    innerRadius = Mathf::Max(0.0f, innerRadius);
    sweep = Mathf::Clamp(sweep, -360.0f, 360.0f);
    int n = Segments(segments, sweep);
    m.vertices.reserve(static_cast<std::size_t>(n + 1) * 2);
    // Each step adds an inner vertex at an even index and its outer partner at the next odd one;
    // the index loop below depends on this order.
    for (int i = 0; i <= n; ++i) {
        float a = startAngle + sweep * i / n;
        m.vertices.push_back({OnCircle(center, innerRadius, a), color});
        m.vertices.push_back({OnCircle(center, outerRadius, a), color});
    }
    for (int i = 0; i < n; ++i) {
        int a = i * 2;
        // Two triangles fill the quad between neighbouring pairs. For i = 1, a is 2 and they are
        // (2,3,5) and (2,5,4).
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return m;
}

// Checks everything before storing, so a refused mesh leaves the previous one in place. An empty
// mesh passes and draws nothing.
bool GeometryRenderer::SetMesh(GeometryMesh mesh) {
    int n = static_cast<int>(mesh.vertices.size());
    if (mesh.indices.size() % 3 != 0) {
        Debug::LogError("GeometryRenderer: index count " + std::to_string(mesh.indices.size()) +
                        " is not a multiple of 3");
        return false;
    }
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.vertices.size()) {
        Debug::LogError("GeometryRenderer: " + std::to_string(mesh.uvs.size()) + " texture coordinates for " +
                        std::to_string(n) + " vertices");
        return false;
    }
    for (int i : mesh.indices)
        if (i < 0 || i >= n) {
            Debug::LogError("GeometryRenderer: index " + std::to_string(i) + " outside " + std::to_string(n) +
                            " vertices");
            return false;
        }
    _mesh = std::move(mesh);
    return true;
}

Vector3 GeometryRenderer::ToWorld(Vector2 p) const {
    return _useWorldSpace ? Vector3(p) : transform()->TransformPoint(Vector3(p));
}

bool GeometryRenderer::WorldBounds(Rect& out) const {
    // With at least one index, SetMesh has guaranteed at least one vertex, so reading vertex 0
    // below is valid. On false, out is left untouched.
    if (_mesh.indices.empty()) return false;
    Vector3 first = ToWorld(_mesh.vertices[0].position);
    float x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
    // Takes in every vertex, even one that no triangle uses.
    for (auto& v : _mesh.vertices) {
        Vector3 w = ToWorld(v.position);
        x0 = Mathf::Min(x0, w.x);
        y0 = Mathf::Min(y0, w.y);
        x1 = Mathf::Max(x1, w.x);
        y1 = Mathf::Max(y1, w.y);
    }
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

void GeometryRenderer::Draw(const RenderContext& ctx) const {
    if (_mesh.indices.empty() || _color.a <= 0.0f) return;
    // Per frame scratch; drawing runs on the main thread only.
    static thread_local std::vector<SDL_Vertex> verts;
    // Clearing keeps the capacity, so later draws on the thread can reuse the memory.
    verts.clear();
    verts.reserve(_mesh.vertices.size());
    for (auto& v : _mesh.vertices)
        verts.push_back(SDL_Vertex{ctx.ToPixel(ToWorld(v.position)), ToSdl(v.color * _color), {0, 0}});
    // A texture on a mesh without texture coordinates fails this test and falls through to the
    // flat colours.
    if (_texture && _mesh.uvs.size() == verts.size()) {
        for (std::size_t i = 0; i < verts.size(); ++i)
            verts[i].tex_coord = {_mesh.uvs[i].x, _mesh.uvs[i].y};
        Vector2 size = _texture->pixelSize();
        SDL_Texture* tex = _texture->TextureFor(ctx.renderer, Mathf::Max(1, Mathf::RoundToInt(size.x)),
                                                Mathf::Max(1, Mathf::RoundToInt(size.y)));
        if (tex)
            SDL_RenderGeometry(ctx.renderer, tex, verts.data(), static_cast<int>(verts.size()),
                               _mesh.indices.data(), static_cast<int>(_mesh.indices.size()));
        // Also reached when no SDL texture was obtained; nothing is drawn then, not even flat
        // triangles.
        return;
    }
    SoftwareGeometry::Draw(ctx.renderer, verts.data(), static_cast<int>(verts.size()), _mesh.indices.data(),
                           static_cast<int>(_mesh.indices.size()));
}

void GeometryRenderer::Deserialize(const nlohmann::json& f) {
    DeserializeCommon(f);
    RenderJson::Read(f, "color", _color);
    RenderJson::Read(f, "useWorldSpace", _useWorldSpace);
    if (auto it = f.find("sector"); it != f.end()) {
        float radius = 1, start = 0, sweep = 360;
        // Zero leaves the count to Segments, which derives it from the sweep.
        int segments = 0;
        Color cc = Color::white(), rc = Color::white();
        RenderJson::Read(*it, "radius", radius);
        RenderJson::Read(*it, "startAngle", start);
        RenderJson::Read(*it, "sweep", sweep);
        RenderJson::Read(*it, "segments", segments);
        RenderJson::Read(*it, "centerColor", cc);
        RenderJson::Read(*it, "rimColor", rc);
        SetMesh(GeometryMesh::Sector({0, 0}, radius, start, sweep, segments, cc, rc));
    }
    // Read after the sector, so when both are present the ring's mesh replaces the sector's.
    if (auto it = f.find("ring"); it != f.end()) {
        float inner = 0.8f, outer = 1, start = 90, sweep = 360;
        int segments = 0;
        Color c = Color::white();
        RenderJson::Read(*it, "innerRadius", inner);
        RenderJson::Read(*it, "outerRadius", outer);
        RenderJson::Read(*it, "startAngle", start);
        RenderJson::Read(*it, "sweep", sweep);
        RenderJson::Read(*it, "segments", segments);
        RenderJson::Read(*it, "color", c);
        SetMesh(GeometryMesh::Ring({0, 0}, inner, outer, start, sweep, segments, c));
    }
}

} // namespace Engine
