#pragma once
// Text in the world: one line drawn with the engine's font at its object's position, turned with
// its rotation about z. size is the font size in world units (a glyph line is about that tall);
// the anchor says which point of the text box sits on the position.
#include "Engine/Core/TextAnchor.h"
#include "Engine/Render/Renderer.h"
#include <string>

namespace Engine {

class TextMesh : public Renderer {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string t);
    float size() const { return _size; }
    void SetSize(float worldUnits) { _size = worldUnits; }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    TextAnchor anchor() const { return _anchor; }
    void SetAnchor(TextAnchor a) { _anchor = a; }
    bool bold() const { return _bold; }
    void SetBold(bool on) {
        _bold = on;
        _measuredW = -1;
    }

    // Size of the text box in world units (at the transform's scale).
    Vector2 worldSize() const;

    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) const override;
    // {"text": "...", "size": 1.5, "color": ..., "anchor": "MiddleCenter", "bold": false, "sortingOrder": 5}
    void Deserialize(const nlohmann::json& fields) override;

    // "UpperLeft" .. "LowerRight"; false for other names.
    static bool ParseAnchor(const std::string& name, TextAnchor& out);

private:
    Vector2 Pivot() const;
    std::string _text;
    float _size = 1.0f;
    Color _color = Color::white();
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    bool _bold = false;
    // Box of the text at the reference pixel size, measured once per text.
    mutable int _measuredW = -1, _measuredH = 0;
};

} // namespace Engine
