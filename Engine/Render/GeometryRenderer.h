#pragma once
// Filled shapes given as a triangle mesh: vertices (position and colour) and triangle indices,
// tinted by the renderer's colour. The builders below make the shapes the game draws: a fan from
// a centre to a rim of points (a view cone built from ray hits each frame), a circular sector and
// a partial ring (a progress ring whose sweep is its fill). Vertices are in the object's space,
// following its position, rotation and scale, or world points when useWorldSpace is on.
#include "Engine/Render/Renderer.h"
#include <vector>

namespace Engine {

struct GeometryVertex {
    Vector2 position;
    Color color = Color::white();
};

struct GeometryMesh {
    std::vector<GeometryVertex> vertices;
    std::vector<int> indices; // three per triangle

    // Angles are degrees counter-clockwise from +x; a positive sweep turns counter-clockwise.
    // Triangles from the centre to each pair of neighbouring rim points.
    static GeometryMesh Fan(Vector2 center, const std::vector<Vector2>& rim, const Color& centerColor,
                            const Color& rimColor);
    static GeometryMesh Sector(Vector2 center, float radius, float startAngle, float sweep, int segments,
                               const Color& centerColor, const Color& rimColor);
    // Between two radii; a ring of fill f in [0, 1] is Ring(..., start, 360 * f, ...).
    static GeometryMesh Ring(Vector2 center, float innerRadius, float outerRadius, float startAngle,
                             float sweep, int segments, const Color& color);
};

class GeometryRenderer : public Renderer {
public:
    const GeometryMesh& mesh() const { return _mesh; }
    // Indices that point outside the vertices are an error: the mesh is refused and logged.
    bool SetMesh(GeometryMesh mesh);
    void Clear() { _mesh = {}; }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool on) { _useWorldSpace = on; }

    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) const override;
    // {"color": ..., "sortingOrder": 2, "useWorldSpace": false,
    //  "sector": {"radius": 3, "startAngle": -30, "sweep": 60, "segments": 24, "centerColor": ...,
    //  "rimColor": ...} or "ring": {"innerRadius": 0.8, "outerRadius": 1, "startAngle": 90, "sweep": 360,
    //  "segments": 48, "color": ...}}
    void Deserialize(const nlohmann::json& fields) override;

private:
    Vector3 ToWorld(Vector2 p) const;
    GeometryMesh _mesh;
    Color _color = Color::white();
    bool _useWorldSpace = false;
};

} // namespace Engine
