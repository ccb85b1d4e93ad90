#pragma once
// A polyline drawn as one triangle strip: its width runs from startWidth to endWidth and its
// colour from startColor to endColor along the line's length; corners are mitred (capped at
// twice the width so sharp turns do not spike). Positions are world points, or points in the
// object's space when useWorldSpace is off. Used for the player's path line.
#include "Engine/Render/Renderer.h"
#include <vector>

namespace Engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with zero points or drops the tail.
    void SetPositionCount(int n);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& p);
    void SetPositions(const std::vector<Vector3>& points) { _positions = points; }
    const std::vector<Vector3>& positions() const { return _positions; }

    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool on) { _useWorldSpace = on; }
    float startWidth() const { return _startWidth; }
    float endWidth() const { return _endWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    void SetEndWidth(float w) { _endWidth = w; }
    void SetWidth(float w) { _startWidth = _endWidth = w; }
    const Color& startColor() const { return _startColor; }
    const Color& endColor() const { return _endColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    void SetEndColor(const Color& c) { _endColor = c; }
    void SetColor(const Color& c) { _startColor = _endColor = c; }

    // The points in world space, as drawn.
    std::vector<Vector3> WorldPositions() const;

    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) const override;
    // {"positions": [[x, y, z], ...], "useWorldSpace": true, "startWidth": 0.5, "endWidth": 0.5,
    //  "width": 0.5, "color" | "startColor" / "endColor": colour, "sortingOrder": 3}
    void Deserialize(const nlohmann::json& fields) override;

private:
    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    float _startWidth = 1.0f, _endWidth = 1.0f;
    Color _startColor = Color::white(), _endColor = Color::white();
};

} // namespace Engine
