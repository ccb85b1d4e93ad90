#pragma once
// Filled shapes given as a triangle mesh: vertices (position and colour) and triangle indices,
// tinted by the renderer's colour. The builders below make the shapes the game draws: a fan from
// a centre to a rim of points (a view cone built from ray hits each frame), a circular sector and
// a partial ring (a progress ring whose sweep is its fill). Vertices are in the object's space,
// following its position, rotation and scale, or world points when useWorldSpace is on. With a
// texture set, the triangles show the sprite at the mesh's texture coordinates (0..1, origin at
// the image's top left).
#include "Engine/Render/Renderer.h"
#include <memory>
#include <vector>

namespace Engine {

class Sprite;

struct GeometryVertex {
    Vector2 position;
    Color color = Color::white();
};

struct GeometryMesh {
    std::vector<GeometryVertex> vertices;
    std::vector<int> indices; // three per triangle
    // Texture coordinates, one per vertex, read only when the renderer has a texture.
    std::vector<Vector2> uvs;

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
    // Indices that point outside the vertices, or texture coordinates that are not one per
    // vertex, are an error: the mesh is refused and logged.
    bool SetMesh(GeometryMesh mesh);
    void Clear() { _mesh = {}; }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool on) { _useWorldSpace = on; }
    // Null draws flat colours; a sprite is drawn at its own pixel size across the triangles.
    const std::shared_ptr<Sprite>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Sprite> sprite) { _texture = std::move(sprite); }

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
    std::shared_ptr<Sprite> _texture;
};

} // namespace Engine
